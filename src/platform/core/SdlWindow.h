#pragma once
#include <future>
#include <memory>
#include <string>

#include "platform/core/SdlGamepads.h"
#include "platform/core/Window.h"

struct SDL_Window;

namespace bh {

// An SDL2 window with an OpenGL 3.3 core context.
class SdlWindow : public Window {
 public:
  // Returns null (and logs) when no window can be made.
  static std::unique_ptr<SdlWindow> Create(const std::string& title, int w, int h, bool fullscreen);
  ~SdlWindow() override;
  bool hasDisplay() const override { return true; }
  bool PollEvents(Engine& engine) override;
  void Present() override;
  vec2 size() const override;
  void ApplyCursor(bool locked, bool visible) override;
  void SetClearColor(vec4 c) override { clear_ = c; }
  void Clear() override;
  bool ReadPixels(int& w, int& h, std::string& rgba) override;
  SDL_Window* sdl() const { return window_; }
  // On by default; benchmarks turn it off to see the frame cost.
  void SetVsync(bool on);

 private:
  SdlWindow() = default;
  void SetPaused(Engine& engine, bool paused);
  void ReleaseDriverCode();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  vec4 clear_{0.1f, 0.12f, 0.16f, 1};
  bool locked_ = false, visible_ = true;
  bool paused_ = false;
  long long presents_ = 0;
  bool finishFrames_ = false;  // wait for each frame before the swap
  std::unique_ptr<SdlGamepads> pads_ = std::make_unique<SdlGamepads>();
  std::future<void> release_;
};

}  // namespace bh
