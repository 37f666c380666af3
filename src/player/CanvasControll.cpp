/*
 * Shows and hides the match controls and decides who owns the desktop pointer. A panel calls
 * _showCursor to free the pointer, which also sets a shared flag that stops clicks from capturing
 * it; _hideCursor clears the flag and captures it again. Start registers the layer in instance,
 * through which other code reaches it.
 */
#include "player/CanvasControll.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "state/StaticS.h"

BH_SHARED_STATE(CanvasControll) {
  r.Field(CanvasControll::instance).Field(CanvasControll::_showCursorAlways);
}

BH_COMPONENT(CanvasControll) {
  r.Field("_buttonJump", &CanvasControll::_buttonJump)
      .Field("_stateJump", &CanvasControll::_stateJump)
      .Field("_imagesMobile", &CanvasControll::_imagesMobile)
      .Field("_helpButtonClick", &CanvasControll::_helpButtonClick);
}
BH_METHOD(CanvasControll, _Hide);
BH_METHOD(CanvasControll, _Show);
BH_METHOD(CanvasControll, _showCursor);
BH_METHOD(CanvasControll, _hideCursor);

bool CanvasControll::Desktop() { return !StaticS::IsMobile(); }

void CanvasControll::Start() {
  instance = this;
  if (Desktop()) {
    for (auto& img : _imagesMobile)
      if (bh::Image* i = img.Get()) i->SetEnabled(false);
    // The pointer flag outlives scenes: a menu or the lobby stand's panel that freed the
    // pointer is gone now, and left set it would keep the new match from looking or shooting.
    _hideCursor();
  }
  // The use prompt starts hidden on desktop and touch alike.
  _HideButtonClick();
}

void CanvasControll::Update() {
  if (!Desktop()) return;
  // A click into the game captures the pointer again once no panel wants it.
  if (engine().input().GetMouseButtonUp(0) && !_showCursorAlways) LockCursor();
}

void CanvasControll::OnDestroy() {
  // Cleared only while it still points here, so a newer layer that has registered itself is not
  // unregistered by the old one's end.
  if (instance.Get() == this) instance.Reset();
}

void CanvasControll::_Hide() { gameObject()->SetActive(false); }
void CanvasControll::_Show() { gameObject()->SetActive(true); }

void CanvasControll::_HideJump() {
  // The state is recorded even when no button object is set.
  _stateJump = false;
  if (bh::GameObject* b = _buttonJump.Get()) b->SetActive(false);
}

void CanvasControll::_ShowJump() {
  _stateJump = true;
  if (bh::GameObject* b = _buttonJump.Get()) b->SetActive(true);
}

void CanvasControll::_showCursor() {
  // Without the flag, the next mouse release would make Update capture the pointer again under the
  // open panel.
  _showCursorAlways = true;
  UnlockCursor();
}

void CanvasControll::_hideCursor() {
  _showCursorAlways = false;
  LockCursor();
}

// With no controls layer the pointer is freed directly on the input, and _showCursorAlways is left
// as it was.
void CanvasControll::FreePointer(bh::Engine& engine) {
  if (CanvasControll* controls = instance.Get()) {
    controls->_showCursor();
    return;
  }
  engine.input().SetCursorLocked(false);
  engine.input().SetCursorVisible(true);
}

// Lock and visibility are set together and are opposites: a captured pointer is hidden, a free one
// is shown.
void CanvasControll::SetPointer(bool locked) {
  bh::Input& in = engine().input();
  in.SetCursorLocked(locked);
  in.SetCursorVisible(!locked);
}

void CanvasControll::LockCursor() { SetPointer(true); }
void CanvasControll::UnlockCursor() { SetPointer(false); }

void CanvasControll::_ShowButtonClick() {
  if (bh::GameObject* h = _helpButtonClick.Get()) h->SetActive(true);
}

void CanvasControll::_HideButtonClick() {
  if (bh::GameObject* h = _helpButtonClick.Get()) h->SetActive(false);
}
