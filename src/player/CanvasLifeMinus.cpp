/*
 * Plays the loss of a life in two steps and then waits for OK. With StaticS::_Lifes at 2, Start
 * shows 3 and the whole heart; after kRevealDelay (2 seconds) Reveal shows 2, the broken heart and
 * the button. On desktop the pointer is kept free until _CloseWindow captures it again.
 */
#include "player/CanvasLifeMinus.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "player/CanvasControll.h"
#include "state/StaticS.h"

BH_COMPONENT(CanvasLifeMinus) {
  r.Field("_Heart", &CanvasLifeMinus::_Heart)
      .Field("_HeartDestroy", &CanvasLifeMinus::_HeartDestroy)
      .Field("_ButtonOk", &CanvasLifeMinus::_ButtonOk)
      .Field("_Text", &CanvasLifeMinus::_Text);
}
BH_METHOD(CanvasLifeMinus, _CloseWindow);

namespace {
void SetShown(const bh::Ref<bh::GameObject>& o, bool on) {
  if (bh::GameObject* g = o.Get()) g->SetActive(on);
}
bool Desktop() { return !StaticS::IsMobile(); }
}  // namespace

void CanvasLifeMinus::Start() {
  engine().Instantiate("UI/CanvasFxBlackWhite");
  SetShown(_Heart, true);
  SetShown(_HeartDestroy, false);
  SetShown(_ButtonOk, false);
  // The creator has already taken the life: show the count before the loss first.
  ShowCount(StaticS::_Lifes + 1);
  StartCoroutine(Reveal());
}

bh::Coroutine CanvasLifeMinus::Reveal() {
  co_await bh::Wait(kRevealDelay);
  SetShown(_Heart, false);
  SetShown(_HeartDestroy, true);
  // The count is read again after the wait, so it shows the value at that moment.
  ShowCount(StaticS::_Lifes);
  SetShown(_ButtonOk, true);
}

void CanvasLifeMinus::ShowCount(int value) {
  if (bh::Text* t = _Text.Get()) t->text = std::to_string(value);
}

void CanvasLifeMinus::Update() {
  if (!Desktop()) return;
  // Repeated each frame, so the pointer is freed again if something else captures it while the
  // window is open.
  if (CanvasControll* c = CanvasControll::instance.Get()) c->_showCursor();
}

void CanvasLifeMinus::_CloseWindow() {
  StaticS::_StatePlayer = StaticS::kStateNormal;
  bh::Remove(gameObject());
  if (!Desktop()) return;
  // After Remove, only static state is used, none of this window's members.
  if (CanvasControll* c = CanvasControll::instance.Get()) c->_hideCursor();
}
