/*
 * Runs one match from start to finish. A delayed coroutine prepares the view and music and sets
 * _StartGame, after which Update checks for a win or a loss and advances the loot timer each
 * frame. _StateWin and _StateLoose each let their scene change start only once, because Update
 * keeps running while the new scene loads.
 */
#include "flow/LoadGameBrumbo.h"

#include <iterator>

#include "ads/ADSNolli.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/CanvasControll.h"
#include "player/FPSController.h"
#include "player/MainCameraCollider.h"
#include "state/PrefabS.h"
#include "state/SceneChange.h"
#include "state/StaticS.h"

BH_COMPONENT(LoadGameBrumbo) { r.Field("_SpawnCoins", &LoadGameBrumbo::_SpawnCoins); }

void LoadGameBrumbo::Start() { StartCoroutine(_StartGameVoid()); }

bh::Coroutine LoadGameBrumbo::_StartGameVoid() {
  co_await bh::Wait(kStartDelay);
  // Opens the gate in Update; until then no result is checked and no loot time builds up.
  _StartGame = true;
  if (MainCameraCollider* rig = MainCameraCollider::instance.Get()) rig->_SetCameraFirstLock();
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_HideJump();
  // Range leaves out its upper bound, so the tune number is 0, 1 or 2 and completes the path, as
  // in bgMusic2.
  const int tune = engine().random().Range(0, kTuneCount);
  if (PrefabS* loader = PrefabS::instance.Get())
    loader->_LoadAsync(kMusicPath + std::to_string(tune), transform()->position(), bh::quat(1, 0, 0, 0));
}

void LoadGameBrumbo::Update() {
  if (!_StartGame) return;
  EndTests();
  LootTimer(engine().time().deltaTime);
}

void LoadGameBrumbo::EndTests() {
  const FPSController* player = StaticS::_FPSController.Get();
  // The player must be strictly beyond 1200; standing exactly at 1200 does not win.
  if (player && player->transform()->position().z > kWinZ && _StateWin == 0) {
    _StateWin = 1;
    bh::Log::Info("Train: the player rode past z " + std::to_string(static_cast<int>(kWinZ)));
    _LoadScene("Win");
  }
  if (StaticS::_Lifes <= 0 && _StateLoose == 0) {
    _StateLoose = 1;
    _LoadScene("GameOver");
  }
}

void LoadGameBrumbo::LootTimer(float dt) {
  _TimeSpawnCoins += dt;
  if (_TimeSpawnCoins <= kDropInterval) return;
  // The timer restarts from zero and drops the excess: a frame that brings it to 5.02 does not
  // carry 0.02 over, so drops come slightly more than 5 s apart.
  _TimeSpawnCoins = 0;
  _LoadCoinObject();
}

void LoadGameBrumbo::_LoadCoinObject() {
  const std::string kind = kContainers[engine().random().Range(0, static_cast<int>(std::size(kContainers)))];
  std::vector<bh::GameObject*> places;
  // Empty references are left out before the draw, so the random index always lands on an existing
  // place.
  for (const auto& ref : _SpawnCoins)
    if (bh::GameObject* p = ref.Get()) places.push_back(p);
  if (places.empty()) {
    // This point is reached again at every drop interval, so the flag keeps the log to one
    // message.
    if (!warnedNoPlaces_) bh::Log::Error("LoadGameBrumbo \"" + gameObject()->name() + "\": no _SpawnCoins places, no loot dropped");
    warnedNoPlaces_ = true;
    return;
  }
  const bh::vec3 at = places[engine().random().Range(0, static_cast<int>(places.size()))]->transform()->position();
  if (PrefabS* loader = PrefabS::instance.Get()) loader->StartCoroutine(loader->AsyncLoadResources(kind, at, bh::quat(1, 0, 0, 0)));
}

void LoadGameBrumbo::_LoadScene(const std::string& name) {
  SceneChange::_LoadScene(*this, name, SceneChange::After([] { ADSNolli::RequestInter(); }));
}
