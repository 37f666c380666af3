/*
 * Checks the tagged pursuers one per frame in rotation and uses _TimerWait to decide between
 * hiding and releasing the character. Each sighting within kNear refills the timer, Hide runs it
 * down every frame while holding the character in place, and once it falls below zero Release
 * hands control back.
 */
#include "characters/BotHide.h"

#include <limits>

#include "characters/Bots.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

BH_COMPONENT(BotHide) { r.Field("_ObjectToHide", &BotHide::_ObjectToHide); }

void BotHide::Start() {
  _Bot = GetComponent<Bots>();
  if (!_Bot) bh::Log::Error("BotHide on '" + gameObject()->name() + "': no character beside it");
  StartCoroutine(FindEnemies());
}

bh::Coroutine BotHide::FindEnemies() {
  co_await bh::Wait(kSearchDelay);
  for (bh::GameObject* e : engine().FindGameObjectsWithTag(kEnemyTag)) _Enemys.emplace_back(e);
}

void BotHide::Update() {
  if (_Enemys.empty() || !_Bot) return;
  if (_Count >= static_cast<int>(_Enemys.size())) _Count = 0;
  // A pursuer destroyed since the search counts as far away.
  const bh::GameObject* enemy = _Enemys[_Count].Get();
  _DistanceToEnemy = enemy && !enemy->IsDestroying()
                         ? glm::distance(enemy->transform()->position(), transform()->position())
                         : std::numeric_limits<float>::infinity();
  float dt = engine().time().deltaTime;
  if (_DistanceToEnemy < kNear) {
    _TimerWait = kHoldSeconds;
    Hide(dt);
  } else if (_TimerWait > 0) {
    Hide(dt);
  }
  // Release sets the timer to kReleased, which fails this test, so it runs once per hiding; the
  // initial 0 fails it too.
  if (_TimerWait < 0 && _TimerWait > kReleased) Release();
  _Count = (_Count + 1) % static_cast<int>(_Enemys.size());
}

void BotHide::Hide(float dt) {
  _TimerWait -= dt;
  Bots& bot = *_Bot.Get();
  bot._ControllBot = true;
  bot._TeleporteT(transform()->position());
  // Forgets the last animation, so the next SetAnimate takes effect even when it asks for the same
  // one.
  bot.AnimT2 = "";
  // The steps above repeat every frame to keep the character still, while the disguise is created
  // once.
  if (_HideObject) return;
  _HideObject = engine().Instantiate(_ObjectToHide, transform()->position(), bh::quat(1, 0, 0, 0));
  if (bh::GameObject* model = bot._Model.Get()) model->SetActive(false);
}

void BotHide::Release() {
  Bots& bot = *_Bot.Get();
  bot._ControllBot = false;
  bot._State = 0;
  _TimerWait = kReleased;
  if (bh::GameObject* model = bot._Model.Get()) model->SetActive(true);
  if (bh::GameObject* disguise = _HideObject.Get()) bh::Remove(disguise);
  _HideObject = nullptr;
}

void BotHide::OnDisable() {
  if (bh::GameObject* disguise = _HideObject.Get()) bh::Remove(disguise);
  _HideObject = nullptr;
}
