#!/usr/bin/env bash
# Frames per second of the play scene (autopilot driving, HUD on) against the near-empty
# Showcase scene, in one X session, alternating the two, counted by Mesa's own HUD; also the
# window report's peak memory, draw calls and fragments per pixel, and the time to the first frame.
# Usage: bench/window_fps.sh [runs] [seconds] [threads]   (threads empty: the driver's default)
# Needs DISPLAY set to a running X server (for example Xvfb :77 -screen 0 1280x720x24).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${TAXISHIFT_BIN:-$here/build/taxishift}"
runs="${1:-5}"
seconds="${2:-20}"
threads="${3:-}"
skip=120 # frames of warm-up and scene load left out of each run
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{v[NR]=$1} END {if (NR==0) print 0; else if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
# The frame rate that a tenth of the frames beat: on a machine busy with other work, nearer to
# what the scene costs than the median.
p90() { sort -g | awk '{v[NR]=$1} END {if (NR==0) {print 0; exit} i=int(NR*0.9); if (i<1) i=1; print v[i]}'; }
field() { { grep -o "\"$1\": *[0-9.e+-]*" "$2" || true; } | head -1 | sed 's/.*: *//'; }

run_scene() { # scene, run number
  local scene="$1" n="$2" hud="$work/hud_$1_$2"
  mkdir -p "$hud" "$work/data_$1_$2"
  local args=(--scene "$scene" --seconds "$seconds" --seed 7 --data-dir "$work/data_$1_$2" --report json)
  [[ "$scene" == PlayScenes ]] && args+=(--autopilot)
  env ${threads:+LP_NUM_THREADS=$threads} GALLIUM_HUD=fps GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_DUMP_DIR="$hud" \
    "$bin" "${args[@]}" >"$work/report_$1_$2.json" 2>/dev/null
  tail -n +"$skip" "$hud/fps" | median >"$work/fps_$1_$2"
  tail -n +"$skip" "$hud/fps" >>"$work/frames_$1"
}

for ((n = 1; n <= runs; n++)); do
  run_scene Showcase "$n"
  run_scene PlayScenes "$n"
  printf 'run %d: Showcase %.1f fps, PlayScenes %.1f fps\n' "$n" "$(cat "$work/fps_Showcase_$n")" \
    "$(cat "$work/fps_PlayScenes_$n")"
done

for scene in Showcase PlayScenes; do
  fps=$(cat "$work"/fps_"$scene"_* | median)
  rss=$(for f in "$work"/report_"$scene"_*.json; do field peak_rss_mb "$f"; done | median)
  first=$(for f in "$work"/report_"$scene"_*.json; do field first_frame_seconds "$f"; done | median)
  calls=$(for f in "$work"/report_"$scene"_*.json; do field draw_calls "$f"; done | median)
  frags=$(for f in "$work"/report_"$scene"_*.json; do field fragments_per_pixel "$f"; done | median)
  fast=$(p90 <"$work/frames_$scene")
  printf '%-10s median %.1f fps (p90 of frames %.1f), peak %.1f MB, first frame %s s, %s draw calls, %.2f fragments/px\n' \
    "$scene" "$fps" "$fast" "$rss" "${first:-?}" "$calls" "$frags"
  eval "fps_$scene=$fps"
done
awk -v p="$fps_PlayScenes" -v s="$fps_Showcase" 'BEGIN {printf "PlayScenes / Showcase = %.2f\n", p / s}'
