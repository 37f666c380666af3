#pragma once
#include <string>

#include "platform/core/MathUtil.h"

namespace bh {

class Engine;

// Where the frame's platform events come from and where it is shown.
class Window {
 public:
  virtual ~Window() = default;
  virtual bool hasDisplay() const = 0;
  // Feeds input and application events into the engine; false when asked to quit.
  virtual bool PollEvents(Engine& engine) = 0;
  virtual void Present() {}
  virtual vec2 size() const = 0;
  virtual void ApplyCursor(bool locked, bool visible) { (void)locked; (void)visible; }
  virtual void SetClearColor(vec4 c) { (void)c; }
  virtual void Clear() {}
  // Pixels of the last presented frame, RGBA rows from the top; empty when none.
  virtual bool ReadPixels(int& w, int& h, std::string& rgba) { (void)w; (void)h; (void)rgba; return false; }
};

// No window: headless runs and tests.
class NullWindow : public Window {
 public:
  NullWindow(int w, int h) : size_(float(w), float(h)) {}
  bool hasDisplay() const override { return false; }
  bool PollEvents(Engine&) override { return true; }
  vec2 size() const override { return size_; }
  void Resize(vec2 s) { size_ = s; }

 private:
  vec2 size_;
};

}  // namespace bh
