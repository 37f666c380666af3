#include "messages/Message.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

bh::GameObject* Message::_Spawn(const std::string& templatePath, const std::string& text, float time) {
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
  if (_TimeLeft <= 0 && _State == 0) {
    _State = 1;
    if (!_SmoothDestroy) {
      Remove();
      return;
    }
    StartCoroutine(_Leave());
  }
  if (_State == 1) {
    if (auto* rect = GetComponent<bh::RectTransform>()) rect->anchoredPosition.y += dt * kRiseSpeed;
    else transform()->Translate(bh::vec3(0, dt * kRiseSpeed, 0), true);
  }
}

bh::Coroutine Message::_Leave() {
  co_await bh::Wait(kLeaveSeconds);
  Remove();
}

void Message::Remove() {
  gameObject()->SetActive(false);
  engine().Destroy(gameObject());
}
