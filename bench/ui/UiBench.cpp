// Text layout and menu canvas costs.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiRenderSystem.h"

namespace bh {
namespace {

// 40 characters: letters, spaces and punctuation.
const char* const kArabic40 = "الوحش الأزرق قريب من الباب، فاهرب بسرعة!";

void BM_ArabicLineLayout(benchmark::State& state) {
  TextEngine te;
  TextSettings s;
  s.pixelSize = 30;
  s.maxWidth = 0;
  // This result is kept because its glyph count is reported below, next to the character count.
  auto warm = te.Layout(kArabic40, s);  // fonts opened once
  for (auto _ : state) benchmark::DoNotOptimize(te.Layout(kArabic40, s));
  std::size_t chars = 0;
  // Counts UTF-8 characters, not bytes, by skipping continuation bytes (binary 10xxxxxx). The
  // first letter is D8 A7: D8 is counted, while A7 masked with C0 gives 80 and is not.
  for (const char* p = kArabic40; *p; ++p) chars += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  state.counters["chars"] = double(chars);
  state.counters["glyphs"] = double(warm.glyphs.size());
}
BENCHMARK(BM_ArabicLineLayout)->Unit(benchmark::kMicrosecond);

void BM_ArabicLineWrapped(benchmark::State& state) {
  TextEngine te;
  TextSettings s;
  s.pixelSize = 30;
  s.maxWidth = 200;
  // An untimed first layout, so the opening of fonts doesn't fall into the first iteration.
  te.Layout(kArabic40, s);
  for (auto _ : state) benchmark::DoNotOptimize(te.Layout(kArabic40, s));
}
BENCHMARK(BM_ArabicLineWrapped)->Unit(benchmark::kMicrosecond);

// The demo menu (title, six languages, button, dropdown) plus a 4 x 3 grid of
// labelled buttons, like a shop page.
std::unique_ptr<Engine> MenuEngine(std::unique_ptr<Window> window) {
  // Takes ownership of the window. A null one gives the headless variant, so both canvas
  // benchmarks measure the same content.
  EngineConfig cfg;
  cfg.window = std::move(window);
  auto e = test::MakeEngine("bench_ui", std::move(cfg));
  GameObject* canvas = e->Instantiate("UI/DemoCanvas");
  // The size is chosen for four columns and three rows: 4 x 150 + 3 x 10 + 20 of padding is 650 of
  // the 660 wide, and 3 x 120 + 2 x 10 + 20 is 400 of the 420 high. Changing the cell size or the
  // spacing can change the number of columns.
  nlohmann::json grid = R"({"name": "Grid", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                           "anchoredPosition": [-24, 24], "sizeDelta": [660, 420]}},
      {"type": "Image", "fields": {"color": "#141a24c8"}},
      {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 120], "spacing": [10, 10], "padding": [10, 10, 10, 10]}}]})"_json;
  GameObject* g = e->Build(grid, canvas->transform(), "bench");
  for (int i = 0; i < 12; ++i) {
    // The item has no position of its own, as the parent's grid layout places it. The label's
    // anchors span the whole button, and its text carries size, line break and colour tags so that
    // rich text is part of the cost.
    nlohmann::json item = R"({"name": "Item", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#2f6fd0"}}, {"type": "Button"}],
        "children": [{"name": "Price", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "<size=80%>Price</size><br><#ffff00>250</color>", "fontSize": 26, "alignment": "MiddleCenter"}}]}]})"_json;
    e->Build(item, g->transform(), "bench");
  }
  return e;
}

void BM_MenuCanvasFrameHeadless(benchmark::State& state) {
  auto e = MenuEngine(nullptr);
  auto* draw = e->GetSystem<UiRenderSystem>();
  // One batch serves all frames. It is cleared before each build, so the quad count at the end is
  // that of the last frame and not a running sum.
  UiBatch batch;
  e->Step(1.0f / 60);
  for (auto _ : state) {
    e->Step(1.0f / 60);
    batch.Clear();
    draw->BuildCanvasBatch(batch);
  }
  state.counters["quads"] = double(batch.quadCount());
}
BENCHMARK(BM_MenuCanvasFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_MenuCanvasFrameGl(benchmark::State& state) {
  // Unlike the headless variant, this one steps the engine with a real window and leaves the
  // drawing to the frame itself. Without a window the benchmark is reported as skipped with an
  // error.
  auto win = SdlWindow::Create("bench", 1280, 720, false);
  if (!win) {
    state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  auto e = MenuEngine(std::move(win));
  for (int i = 0; i < 3; ++i) e->Step(1.0f / 60);
  for (auto _ : state) e->Step(1.0f / 60);
  state.counters["drawCalls"] = double(e->GetSystem<UiRenderSystem>()->lastDrawCalls());
}
BENCHMARK(BM_MenuCanvasFrameGl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bh

// Hostile rich text: a long run of '<' with no tag in it must stay linear.
static void BM_RichTextManyOpeners(benchmark::State& state) {
  const std::string text(std::size_t(state.range(0)), '<');
  for (auto _ : state) benchmark::DoNotOptimize(bh::RichText::Parse(text, true));
  state.SetComplexityN(state.range(0));
}
// With the library's default multiplier of 8 the lengths are 4096, 32768 and 200000. Complexity()
// fits the times against the length set by SetComplexityN, so growth faster than linear shows in
// the report.
BENCHMARK(BM_RichTextManyOpeners)->Range(1 << 12, 200000)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
