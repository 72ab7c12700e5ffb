#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests get a virtual display.
# Usage: scripts/test.sh [--sanitize]
#   --sanitize  builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer in
#               build-sanitize and runs it there; any report fails the run and is printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
sanitize=""
case "${1:-}" in
  "") ;;
  --sanitize)
    sanitize=1
    build="$here/build-sanitize"
    cmake -S "$here" -B "$build" -G Ninja -DTAXISHIFT_SANITIZE=ON -DTAXISHIFT_BENCH=OFF >/dev/null
    ;;
  *)
    echo "Usage: scripts/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
"$here/scripts/setup.sh" "$build"

xvfb_pid=""
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      break
    fi
  done
fi
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

reports="$build/sanitizer-reports"
if [[ -n "$sanitize" ]]; then
  # Reports go to files, so that those of the program that tests start (with its output
  # discarded) are seen too; they are printed at the end. Leaks are checked at exit; what the
  # system libraries keep for good is named in lsan.supp.
  rm -rf "$reports" && mkdir -p "$reports"
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:log_path=$reports/asan"
  export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
  # Mesa unloads its GL driver before the leak check, so the blocks the driver keeps would be
  # reported without a name; loaded from the start, it stays loaded and they stay reachable.
  driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)"
  if [[ -n "$driver" ]]; then
    export LD_PRELOAD="$driver"
    ASAN_OPTIONS+=":verify_asan_link_order=0"
  fi
fi

cd "$build"
status=0
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 || status=$?
if [[ -n "$sanitize" ]] && compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports (in $reports):" >&2
  cat "$reports"/* >&2
  status=1
fi
exit "$status"
