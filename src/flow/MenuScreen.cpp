/*
 * Provides two independent static helpers for screens with a pointer and a delayed panel.
 */
#include "flow/MenuScreen.h"

#include "platform/core/Engine.h"
#include "player/CanvasControll.h"

void MenuScreen::FreeCursor(bh::Engine& engine) {
  engine.input().SetCursorLocked(false);
  engine.input().SetCursorVisible(true);
  CanvasControll::_showCursorAlways = true;
}

bh::Coroutine MenuScreen::Reveal(bh::Ref<bh::GameObject> panel, double seconds) {
  if (bh::GameObject* p = panel.Get()) p->SetActive(false);
  co_await bh::Wait(seconds);
  // Looked up again because the panel may have been destroyed during the wait.
  if (bh::GameObject* p = panel.Get()) p->SetActive(true);
}
