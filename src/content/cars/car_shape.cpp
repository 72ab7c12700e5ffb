/*
 * Keeps one row of body proportions per play car in a table fixed at compile time and hands out a
 * row by index. The lookup folds whatever index it is given into the table, so callers need no
 * range check, and the reference it returns stays valid for the whole run. The rows are filled by
 * position: their values must follow the field order of CarShape, and moving a row changes which
 * index gets that shape.
 */
#include "content/cars/car_shape.hpp"

#include <array>

namespace content {

namespace {

// kind, length, width, clearance, body height, nose drop/run, tail drop/run, nose/tail round,
// screen base/top, rear base/top, cabin height, roof inset, wheel radius/width, wheelbase,
// axle offset, spoiler, roof rails, open bed, side windows, side glass.
// clang-format off
constexpr std::array<CarShape, kCarShapeCount> kShapes{{
    {"sedan", 4.6f, 1.8f, 0.28f, 0.62f, 0.12f, 0.9f, 0.08f, 0.5f, 0.18f, 0.15f,
     0.85f, 0.2f, -1.35f, -0.85f, 0.55f, 0.12f, 0.32f, 0.22f, 2.7f, 0.05f, false, false, false, 2, 1},
    {"hatchback", 3.95f, 1.72f, 0.26f, 0.62f, 0.15f, 0.7f, 0.03f, 0.1f, 0.16f, 0.12f,
     0.75f, 0.1f, -1.87f, -1.55f, 0.62f, 0.12f, 0.3f, 0.2f, 2.5f, 0, false, false, false, 2, 1},
    {"estate", 4.75f, 1.8f, 0.28f, 0.62f, 0.12f, 0.9f, 0.03f, 0.1f, 0.18f, 0.12f,
     0.9f, 0.25f, -2.27f, -2.15f, 0.58f, 0.1f, 0.32f, 0.22f, 2.8f, 0.05f, false, true, false, 3, 1},
    {"minivan", 4.8f, 1.9f, 0.3f, 0.7f, 0.2f, 0.7f, 0.03f, 0.1f, 0.2f, 0.12f,
     1.6f, 0.7f, -2.29f, -2.2f, 0.75f, 0.12f, 0.33f, 0.23f, 2.9f, 0.1f, false, false, false, 3, 1},
    {"van", 5.0f, 1.95f, 0.32f, 0.78f, 0.15f, 0.55f, 0.02f, 0.05f, 0.2f, 0.1f,
     1.85f, 1.4f, -2.44f, -2.4f, 1.0f, 0.08f, 0.34f, 0.24f, 3.2f, 0.15f, false, false, false, 1, 0.22f},
    {"coupe", 4.5f, 1.82f, 0.25f, 0.58f, 0.14f, 1.0f, 0.1f, 0.6f, 0.18f, 0.15f,
     0.75f, -0.1f, -1.6f, -0.75f, 0.48f, 0.14f, 0.33f, 0.24f, 2.65f, 0, false, false, false, 1, 1},
    {"suv", 4.7f, 1.92f, 0.42f, 0.7f, 0.15f, 0.8f, 0.05f, 0.15f, 0.22f, 0.15f,
     1.0f, 0.4f, -2.18f, -2.05f, 0.62f, 0.1f, 0.38f, 0.26f, 2.8f, 0.05f, false, true, false, 2, 1},
    {"pickup", 5.2f, 1.95f, 0.42f, 0.72f, 0.12f, 0.9f, 0.02f, 0.05f, 0.2f, 0.1f,
     1.2f, 0.7f, -0.45f, -0.4f, 0.65f, 0.08f, 0.38f, 0.26f, 3.2f, 0.1f, false, false, true, 1, 1},
    {"sports", 4.35f, 1.95f, 0.18f, 0.5f, 0.12f, 1.2f, 0.08f, 0.4f, 0.15f, 0.15f,
     0.55f, -0.35f, -1.4f, -0.85f, 0.42f, 0.18f, 0.34f, 0.28f, 2.55f, -0.05f, true, false, false, 1, 1},
    {"limousine", 5.6f, 1.9f, 0.28f, 0.64f, 0.12f, 1.1f, 0.08f, 0.6f, 0.18f, 0.15f,
     1.2f, 0.55f, -1.8f, -1.3f, 0.56f, 0.12f, 0.34f, 0.23f, 3.5f, 0.05f, false, false, false, 3, 1},
}};
// clang-format on

}  // namespace

// An index past the end starts again from the top: 13 gives 13 % 10 = 3, the minivan.
const CarShape& car_shape(int car_index) {
  int i = car_index % kCarShapeCount;
  // The remainder keeps the sign of a negative index, so -1 is still -1 here and becomes 9, the
  // limousine. Without this step the cast below would make a huge subscript of it.
  if (i < 0) i += kCarShapeCount;
  return kShapes[static_cast<std::size_t>(i)];
}

}  // namespace content
