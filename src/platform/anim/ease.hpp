#pragma once
// Easing curves shared by animation clips and tweens: each maps progress 0..1 to 0..1, and
// back-out overshoots past 1 before settling.
namespace platform {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BackOut };

// The eased value of `t`, which is clamped to [0, 1]; every curve gives exactly 0 and 1 at the ends.
float ease(Ease curve, float t);

}  // namespace platform
