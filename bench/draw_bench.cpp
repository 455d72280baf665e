#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/raster/fonts.h"
#include "platform/scene/runtime.h"
#include "platform/scene/screen.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

// As busy as a slot machine during a win: a backdrop, five masked reels, lines, buttons and sparks.
constexpr const char* kScene = R"({
  "params": {"symbols": ["🍒", "🔔", "💎", "🍀", "🦁"]},
  "children": [
    {"position": [0, 0, -10], "components": {"Camera": {}}},
    {"size": [13.34, 7.5], "components": {"Sprite": {"picture": {"panel": {"radial": ["#528", "#102"]}}}}},
    {"size": [10, 5.4], "components": {"Sprite": {"picture": {"panel": "#214", "radius": 30, "shadow": 20}}}},
    {"repeat": 5, "position": ["${i * 1.9 - 3.8}", 0], "size": [1.9, 5], "components": {"Mask": {}},
     "children": [
       {"repeat": 5, "as": "row", "position": [0, "${row * 1.7 - 3}"], "size": [1.8, 1.6],
        "components": {"Sprite": {"picture": {"panel": ["#428", "#214"], "radius": 20, "border": [4, "#fc5"]}}},
        "children": [{"components": {"Sprite": {"picture": "${symbols[row]}"}}}]}]},
    {"repeat": 5, "position": [0, "${i - 2}"], "components": {"LineRenderer": {
       "useWorldSpace": false, "glow": 0.1, "points": [[-4, 0], [-2, 0.5], [0, 0], [2, 0.5], [4, 0]]}}},
    {"repeat": 12, "position": ["${i % 6 * 2.2 - 5.5}", "${i % 4 * 2.2 - 3.3}"], "size": [2, 0.7],
     "components": {
       "Sprite": {"picture": {"panel": ["#7e4", "#191"], "radius": 30, "gloss": 0.3}},
       "WorldText": {"text": "1,250,000", "gradient": ["#fff", "#fc0"], "outline": [3, "#000"]}}},
    {"repeat": 200, "position": ["${i % 20 * 0.6 - 6}", "${i / 30 - 3}"], "size": 0.3,
     "components": {"Sprite": {"picture": {"halo": "#fd8"}, "additive": true}}}]})";

struct BusyScene {
  BusyScene() {
    Library::SetBuiltIn(FilesInMemory({{"scene.json", kScene}}));
    Instantiate(*Library::BuiltIn().Template("scene"));
  }

  Runtime runtime{{}};
};

void BuildBusyFrame(benchmark::State& state) {
  BusyScene scene;
  Atlas atlas(Service<Fonts>());
  DrawList list(atlas);
  BuildFrame(list);
  for (auto _ : state) BuildFrame(list);
  state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BuildBusyFrame)->Unit(benchmark::kMicrosecond);

// Reading the pixels back makes the time include all of the drawing.
void DrawBusyFrame(benchmark::State& state) {
  BusyScene scene;
  Display display(GlDevice::OpenOffscreen({Screen::Width(), Screen::Height()}));
  const auto draw = [&] {
    display.DrawScene();
    return display.Device().ReadPixels();
  };
  // With every raster, as the yardstick below.
  display.GetAtlas().SetRasterizing(Atlas::Rasterizing::BeforeDrawing);
  draw();
  display.GetAtlas().SetRasterizing(Atlas::Rasterizing::InBackground);
  for (auto _ : state) benchmark::DoNotOptimize(draw());
}
BENCHMARK(DrawBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick of the drawn frame: the least that a slot machine's screen draws, a backdrop over
// the whole screen and the 15 tiles of a board of five reels and three rows. `scripts/bench` gives
// the client's drawn frames as a share of it, so that what the machine itself takes to draw
// counts apart. Each frame is drawn as a display does and waited for, as the client's are with
// `--timing drawn`.
constexpr const char* kYardstick = R"({
  "params": {"symbols": ["🍒", "🔔", "💎"]},
  "children": [
    {"position": [0, 0, -10], "components": {"Camera": {}}},
    {"size": [13.34, 7.5], "components": {"Sprite": {"picture": {"panel": {"radial": ["#528", "#102"]}}}}},
    {"repeat": 5, "position": ["${i * 1.9 - 3.8}", 0],
     "children": [
       {"repeat": 3, "as": "row", "position": [0, "${row * 1.7 - 1.7}"], "size": [1.8, 1.6],
        "components": {"Sprite": {"picture": "${symbols[row]}"}}}]}]})";

// Draws the instantiated scene as a display does, each frame waited for, and gives its frames'
// median and 99th percentile in ms and the screens a frame fills on average, as counters. The
// first frame waits for every raster; the others draw them from the atlas. A display paints them
// in the background, and on a busy machine the painting could outlast all the frames, which would
// then draw a screen with nothing on it.
void TimeDrawnFrames(benchmark::State& state, Display& display) {
  using Clock = std::chrono::steady_clock;
  display.GetAtlas().SetRasterizing(Atlas::Rasterizing::BeforeDrawing);
  display.DrawScene();
  display.Device().Finish();
  display.GetAtlas().SetRasterizing(Atlas::Rasterizing::InBackground);
  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(state.max_iterations));
  const double screen = static_cast<double>(Screen::Width()) * Screen::Height();
  double filled = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    display.DrawScene();
    display.Device().Finish();
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    filled += display.Device().FilledPixels(display.List()) / screen;
  }
  std::ranges::sort(frames);
  const auto at = [&](double share) {
    return frames[std::min(
        frames.size() - 1,
        static_cast<size_t>(std::ceil(share * static_cast<double>(frames.size()))) - 1)];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["fill"] = filled / static_cast<double>(frames.size());
}

void DrawYardstick(benchmark::State& state) {
  Runtime runtime{{}};
  Library::SetBuiltIn(FilesInMemory({{"yardstick.json", kYardstick}}));
  Instantiate(*Library::BuiltIn().Template("yardstick"));
  Display display(GlDevice::OpenOffscreen({Screen::Width(), Screen::Height()}));
  TimeDrawnFrames(state, display);
}
// As many frames as 10 s of a display.
BENCHMARK(DrawYardstick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The screen covered once by a grid of tiles, `range(0)` across, each an emoji or, with
// `range(1)`, a panel of one colour: what the same pixels cost as fewer or more triangles. The
// counters of `TimeDrawnFrames`, and the triangles.
void DrawTiles(benchmark::State& state) {
  const auto across = static_cast<int>(state.range(0));
  const int down = std::max(1, across * 750 / 1334);
  const std::string picture =
      state.range(1) != 0 ? R"({"panel": "#528"})" : R"("${symbols[row % 3]}")";
  const std::string scene = fmt::format(R"({{
    "params": {{"symbols": ["🍒", "🔔", "💎"], "w": {}, "h": {}}},
    "children": [
      {{"position": [0, 0, -10], "components": {{"Camera": {{}}}}}},
      {{"repeat": {}, "position": ["${{(i + 0.5) * w - 6.67}}", 0], "children": [
        {{"repeat": {}, "as": "row", "position": [0, "${{(row + 0.5) * h - 3.75}}"], "size": ["${{w}}", "${{h}}"],
         "components": {{"Sprite": {{"picture": {}}}}}}}]}}]}})",
                                        13.34 / across, 7.5 / down, across, down, picture);
  Runtime runtime{{}};
  Library::SetBuiltIn(FilesInMemory({{"tiles.json", scene}}));
  Instantiate(*Library::BuiltIn().Template("tiles"));
  Display display(GlDevice::OpenOffscreen({Screen::Width(), Screen::Height()}));
  TimeDrawnFrames(state, display);
  state.counters["triangles"] = static_cast<double>(display.List().Indices().size() / 3);
}
BENCHMARK(DrawTiles)
    ->ArgsProduct({{1, 4, 16, 48}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);

}  // namespace
}  // namespace lumora
