// Route finding on the shipped city: one Nav call, the way a pick-up draws the route, over the
// rides the taxi service can ask for (customer spot to a destination 300-500 m away).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "content/city/city_generator.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "navigation/navigation_builders.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/line_renderer.hpp"

namespace {

using platform::Vec3;

// The range is measured in a straight line, not by road, and both ends count: a pair exactly 300 m
// apart is kept, one at 299 m is dropped.
std::vector<std::pair<Vec3, Vec3>> rides(const content::CityLayout& city) {
  std::vector<std::pair<Vec3, Vec3>> out;
  for (const auto& c : city.customer_spots) {
    for (const auto& d : city.destination_spots) {
      const float dist = platform::distance(c.position, d.position);
      if (dist >= 300 && dist <= 500) out.emplace_back(c.position, d.position);
    }
  }
  return out;
}

void BM_NavOnShippedCity(benchmark::State& state) {
  const content::CityLayout city = content::generate_city(content::kDefaultCitySeed);
  platform::Engine engine;
  engine.begin_build();
  std::vector<platform::Ref<platform::GameObject>> points;
  for (const Vec3& p : city.way_points) {
    platform::GameObject& o = engine.create_object("WayPoint");
    o.transform().set_position(p);
    // The list keeps the order of city.way_points, because an edge names its two ends by their
    // index in it.
    points.push_back(&o);
  }
  navigation::MiniMapNavigation& nav =
      navigation::build_mini_map_navigation(nullptr, std::move(points), city.edges, city.detours);
  engine.end_build();
  platform::LineRenderer* line = nav._line.get();
  const auto pairs = rides(city);
  std::size_t k = 0;
  for (auto _ : state) {
    // Goes round the list so that successive calls plan different rides; the modulo needs at least
    // one pair.
    const auto& [from, to] = pairs[k++ % pairs.size()];
    nav.Nav(from, to);
    // Reading the size of the drawn line after each call keeps its result in use.
    benchmark::DoNotOptimize(line->position_count());
  }
  // Tells the reader how many different rides the reported time is spread over.
  state.counters["rides"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_NavOnShippedCity)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
