/*
 * Creates timed popups and carries them from showing to removal. _Spawn leaves the text in the
 * shared _SendText slot and sets the time on the instance; Start moves the popup under the canvas
 * and takes the text. Update counts down, then either removes it at once or lets it float up while
 * _Leave waits. Other code reaches this through the functions installed in MessageHooks.
 */
#include "messages/Message.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "messages/Message3D.h"
#include "state/FFunc.h"
#include "state/MessageHooks.h"
#include "state/StaticS.h"

BH_SHARED_STATE(Message) {
  r.Field(Message::_SendText);
}

BH_COMPONENT(Message) {
  r.Field("_textTmp", &Message::_textTmp)
      .Field("_SmoothDestroy", &Message::_SmoothDestroy)
      .Field("_Ico", &Message::_Ico)
      .Field("_TimeLeft", &Message::_TimeLeft)
      .Field("_State", &Message::_State);
}

namespace {

// StaticS._Message and the two speech bubbles: the template's Message runs and
// removes the popup; a given icon is shown once its sprite loads.
bh::GameObject* ShowPopup(const std::string& templatePath, const std::string& text, float seconds,
                          const std::string& iconPath) {
  bh::GameObject* obj = Message::_Spawn(templatePath, text, seconds);
  // An empty path asks for a popup without an icon, so the template's image is left alone.
  if (!obj || iconPath.empty()) return obj;
  Message* m = obj->GetComponent<Message>();
  bh::Image* ico = m ? m->_Ico.Get() : nullptr;
  if (!ico) return obj;
  ico->sprite = FFunc::__LoadSprite(iconPath);
  // The template's icon is see-through while it has nothing to show.
  if (ico->sprite) ico->color.a = 1;
  return obj;
}

// Initialising this constant runs the lambda, and that is what installs both hooks; the value
// itself carries nothing.
const bool kHooksInstalled = [] {
  MessageHooks::popup = &ShowPopup;
  MessageHooks::world = &Message3D::_Spawn;
  return true;
}();

}  // namespace

bh::GameObject* Message::_Spawn(const std::string& templatePath, const std::string& text, float time) {
  // The slot is filled before the template is instantiated, because the new Message reads it in
  // Start.
  _SendText = text;
  bh::Engine* engine = bh::Engine::Current();
  if (!engine) return nullptr;
  bh::GameObject* obj = engine->Instantiate(templatePath);
  if (!obj) return nullptr;
  if (auto* m = obj->GetComponent<Message>()) m->_TimeLeft = time;
  else bh::Log::Error("Template \"" + templatePath + "\" has no Message");
  return obj;
}

void Message::Start() {
  if (bh::GameObject* canvas = StaticS::_Canvas.Get()) transform()->SetParent(canvas->transform(), false);
  if (bh::Text* label = _textTmp.Get()) label->text = _SendText;
}

void Message::Update() {
  float dt = engine().time().deltaTime;
  _TimeLeft -= dt;
  // _TimeLeft keeps falling below zero, so the state test is what keeps _Leave from being started
  // again every frame.
  if (_TimeLeft <= 0 && _State == kShowing) {
    _State = kLeaving;
    if (!_SmoothDestroy) {
      Remove();
      // Returning here keeps a popup that was just removed from being moved below.
      return;
    }
    StartCoroutine(_Leave());
  }
  if (_State == kLeaving) {
    // A 0.02 s frame lifts the popup by 6 units, so it rises about 300 in the second before _Leave
    // removes it. Without a RectTransform the plain transform moves by the same amount.
    if (auto* rect = GetComponent<bh::RectTransform>()) rect->anchoredPosition.y += dt * kRiseSpeed;
    else transform()->Translate(bh::vec3(0, dt * kRiseSpeed, 0), true);
  }
}

bh::Coroutine Message::_Leave() {
  co_await bh::Wait(kLeaveSeconds);
  Remove();
}

void Message::Remove() {
  bh::Remove(gameObject());
}
