#pragma once
// The proportions of the ten play cars, one row per catalogue index. All lengths are metres in
// the car's own space: +Z forward, +Y up, origin on the ground under the middle of the car.
namespace content {

inline constexpr int kCarShapeCount = 10;

struct CarShape {
  const char* kind;  // "sedan", "hatchback" ...
  float length, width;
  float clearance;    // underside of the body above the ground
  float body_height;  // underside to the belt line
  // Bevels of the lower body: the bonnet drops `nose_drop` over `nose_run` towards the front,
  // the boot `tail_drop` over `tail_run`; the bottom corners are cut by `nose_round`/`tail_round`.
  float nose_drop, nose_run;
  float tail_drop, tail_run;
  float nose_round, tail_round;
  // The cabin stands on the belt line: z of the windscreen foot and top, of the rear window's
  // foot and top (both negative towards the back), its height and how much narrower its roof is.
  float screen_base, screen_top;
  float rear_base, rear_top;
  float cabin_height;
  float roof_inset;
  float wheel_radius, wheel_width;
  float wheelbase;
  float axle_offset;  // the axles' midpoint lies this far forward of the car's middle
  bool spoiler;
  bool roof_rails;
  bool open_bed;     // a pickup's load bed behind the cabin
  int side_windows;  // windows along each side of the cabin
  float side_glass;  // share of the cabin's side that is glazed, from the front (1 = all)
};

// The shape of car `car_index`; indices outside 0-9 wrap into the table.
const CarShape& car_shape(int car_index);

// Handy heights derived from a shape.
inline float belt_line(const CarShape& s) { return s.clearance + s.body_height; }
inline float roof_height(const CarShape& s) { return belt_line(s) + s.cabin_height; }

}  // namespace content
