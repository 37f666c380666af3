/*
 * Test helpers that build canvases and elements in code and drive them one fixed frame at a time.
 * Frame queues a callable on the window and steps the engine; the window applies it to the
 * engine's Input when polled. The engine owns the window, so the fixture's raw pointers hold only
 * until TearDown resets the engine.
 */
#pragma once
// A headless engine whose window feeds input the test queued for the next frame.
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bh::test {

class FeedWindow : public NullWindow {
 public:
  using NullWindow::NullWindow;
  std::vector<std::function<void(Input&)>> next;
  bool PollEvents(Engine& e) override {
    // The queue is moved out before it runs, so a callable that queues more input adds to the next
    // poll instead of changing the vector being walked.
    auto feed = std::move(next);
    next.clear();
    for (auto& f : feed) f(e.input());
    return true;
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    EngineConfig cfg;
    auto w = std::make_unique<FeedWindow>(1280, 720);
    // Taken before ownership moves into the config, which leaves w empty.
    window = w.get();
    cfg.window = std::move(w);
    engine = MakeEngine(std::string(info->test_suite_name()) + "_" + info->name(), std::move(cfg));
    ui = engine->GetSystem<UiSystem>();
  }
  void TearDown() override { engine.reset(); }

  void Frame(std::function<void(Input&)> feed = nullptr) {
    if (feed) window->next.push_back(std::move(feed));
    engine->Step(1.0f / 60);
  }
  // A mouse click (press in one frame, release in the next).
  void Click(vec2 p) {
    Frame([p](Input& in) { in.MouseMoveTo(p); in.MouseButton(0, true); });
    Frame([](Input& in) { in.MouseButton(0, false); });
  }

  GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = engine->CreateGameObject(name);
    g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return g;
  }
  // An element on a point anchor: centre in canvas units.
  template <class T = Image>
  T* MakeElement(GameObject* parent, const std::string& name, vec2 centre, vec2 size) {
    GameObject* g = engine->CreateGameObject(name, parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
    // Anchor at the parent's lower left corner, pivot in the middle: centre (640, 360) with size
    // (300, 400) spans x 490 to 790 and y 160 to 560.
    rt->SetAnchoredBox(vec2(0), vec2(0.5f), centre, size);
    return g->AddComponent<T>();
  }

  std::unique_ptr<Engine> engine;
  FeedWindow* window = nullptr;
  UiSystem* ui = nullptr;
};

}  // namespace bh::test
