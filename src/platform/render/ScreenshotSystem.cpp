/*
 * Takes one screenshot when the requested frame is reached, then quits with exit code 0 if the
 * file was written and 1 if not. Render does the capture; LateStep handles runs without a display
 * or GL context, where it logs an error and quits. The shared done_ flag lets only one of them
 * act, once.
 */
#include "platform/render/ScreenshotSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/ImageFile.h"

namespace bh {

BH_SYSTEM(ScreenshotSystem, Screenshot);

// Tests for "at or past" the frame, so a frame number that is skipped still triggers the shot.
bool ScreenshotSystem::Due() const {
  return !done_ && !engine_.options().screenshot.empty() &&
         engine_.time().frameCount >= engine_.options().screenshotFrame;
}

void ScreenshotSystem::LateStep(float) {
  if (!Due() || (engine_.window().hasDisplay() && GlContext::Current())) return;
  done_ = true;
  Log::Error("No window to take a screenshot of (headless run)");
  engine_.Quit(1);
}

void ScreenshotSystem::Render() {
  if (!Due() || !GlContext::Current()) return;
  done_ = true;
  const vec2 size = engine_.screenSize();
  const int w = int(size.x), h = int(size.y);
  const std::string& file = engine_.options().screenshot;
  bool ok = ImageFile::WritePng(file, w, h, ImageFile::ReadFramebuffer(w, h));
  if (ok) Log::Info("Screenshot " + file + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  engine_.Quit(ok ? 0 : 1);
}

}  // namespace bh
