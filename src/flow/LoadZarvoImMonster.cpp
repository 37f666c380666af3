/*
 * Prepares a level in two stages. Start empties the shared list of thieves at once, and the
 * coroutine does the rest after a second: backpack, view, panels, coins, fog and message. Coins
 * are placed by drawing markers from _Points, which is used up along the way, so it has to be
 * filled before SetRandomCoins is called.
 */
#include "flow/LoadZarvoImMonster.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SharedState.h"
#include "platform/render/RenderSystem.h"
#include "player/MainCameraCollider.h"
#include "state/EventManager.h"
#include "state/StaticS.h"
#include "state/WornSkin.h"
#include "text/Translate.h"

BH_SHARED_STATE(LoadZarvoImMonster) { r.Field(LoadZarvoImMonster::_Bots); }
BH_COMPONENT(LoadZarvoImMonster) {}

void LoadZarvoImMonster::Start() {
  // The list is static and would otherwise carry entries over from the last match. It is emptied
  // here and not after the wait, because bots add themselves one second after their own start.
  _Bots = {};
  StartCoroutine(_StartGameVoid());
}

bh::Coroutine LoadZarvoImMonster::_StartGameVoid() {
  co_await bh::Wait(kStartDelay);
  StaticS::_BackPack.clear();
  EventManager::TriggerEvent("updateBackPack");
  if (MainCameraCollider* rig = MainCameraCollider::instance.Get()) rig->_SetCameraFirstLock();
  engine().Instantiate(kCounterPath);
  engine().Instantiate(kAttackPath);
  _Points.clear();
  for (ClassPoints2* p : engine().FindObjectsOfType<ClassPoints2>()) _Points.emplace_back(p);
  // With 20 markers, 20 coins are placed and the other 8 calls do nothing.
  for (int i = 0; i < kCoins; ++i) SetRandomCoins();
  ApplyFog();
  ShowStolenMessage();
}

void LoadZarvoImMonster::SetRandomCoins() {
  while (!_Points.empty()) {
    int i = engine().random().Range(0, static_cast<int>(_Points.size()));
    ClassPoints2* marker = _Points[i].Get();
    // Removed before the null check, so each pass shortens the list: the loop must end, and no
    // marker gets two coins.
    _Points.erase(_Points.begin() + i);
    if (!marker) continue;  // a marker removed since the list was made
    engine().Instantiate(kCoinPath, marker->transform()->position() + bh::vec3(0, kCoinHeight, 0), bh::quat(1, 0, 0, 0));
    return;
  }
}

void LoadZarvoImMonster::ApplyFog() {
  bh::RenderSystem* render = engine().GetSystem<bh::RenderSystem>();
  if (!render) return;
  bh::RenderSettings& s = render->settings();
  // Skin 1 fogs between 10 and 20 units, skin 2 between 1 and 10; with another skin the scene
  // keeps its own fog settings.
  if (WornSkin::_PrefabPlayer == "Skins/Players/1") {
    s.fog = true;
    s.fogStart = 10;
    s.fogEnd = 20;
  } else if (WornSkin::_PrefabPlayer == "Skins/Players/2") {
    s.fog = true;
    s.fogStart = 1;
    s.fogEnd = 10;
  }
}

void LoadZarvoImMonster::ShowStolenMessage() {
  // If the table has no such entry, no message is shown.
  if (const std::string* text = Translate::_Find(kTextStolen)) StaticS::_Message(*text, kMessageSeconds);
}
