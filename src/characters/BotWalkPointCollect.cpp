/*
 * Cycles through search, choice, fetch and delivery, driven by _State from Update. Search is a
 * coroutine that waits a second, rebuilds _searchObjects and then sets the next state; meanwhile
 * kSearching makes Update do nothing. Fetch removes the item and sets _ObjectInHand, and Deliver
 * clears it at the final point and starts a new search. While _ControllBot is set, the state
 * machine is paused.
 */
#include "characters/BotWalkPointCollect.h"

#include "characters/BotSteer.h"
#include "items/Objects.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/EventManager.h"

BH_COMPONENT(BotWalkPointCollect) {
  r.Inherit<Bots>().Field("_searchObjectName", &BotWalkPointCollect::_searchObjectName);
}

namespace {
bool Exists(const Objects* item) { return item && item->InWorld(); }
}  // namespace

void BotWalkPointCollect::Start() {
  Bots::Start();
  _FinalPoint = engine().Find(kFinalPointName);
  if (!_FinalPoint) bh::Log::Error("BotWalkPointCollect on '" + gameObject()->name() + "': no \"FinalPoint\" in the scene");
  _State = kSearching;
  StartCoroutine(Search());
}

bh::Coroutine BotWalkPointCollect::Search() {
  co_await bh::Wait(kSearchDelay);
  _searchObjects.clear();
  for (Objects* item : engine().FindObjectsOfType<Objects>())
    if (item->_Name == _searchObjectName && Exists(item)) _searchObjects.emplace_back(item);
  // Without a match the bot idles in kNothing, and no state here leads from there to a new search.
  _State = _searchObjects.empty() ? kNothing : kChoose;
}

void BotWalkPointCollect::Update() {
  if (_ControllBot) return;
  switch (_State) {
    case kChoose: Choose(); break;
    case kFetch: Fetch(); break;
    case kSearchAgain: SearchAgain(); break;
    case kDeliver: Deliver(); break;
    case kNothing: SetAnimate("idle"); break;
    default: break;
  }
}

void BotWalkPointCollect::Choose() {
  // BotHide::Release resets _State to 0, which is kChoose here, so a bot interrupted while
  // carrying resumes its delivery instead of picking a second item.
  if (_ObjectInHand) {
    _State = kDeliver;
    return;
  }
  if (_searchObjects.empty()) {
    _State = kNothing;
    return;
  }
  int i = engine().random().Range(0, static_cast<int>(_searchObjects.size()));
  Objects* item = _searchObjects[i].Get();
  if (!Exists(item) || !_CheckPath(item->transform()->position())) {
    // A vanished or unreachable pick starts a fresh search rather than another draw from the old
    // list.
    SearchAgain();
    return;
  }
  _GoToObject = item->gameObject();
  BotSteer::GoTo(*this, item->transform()->position());
  _State = kFetch;
}

void BotWalkPointCollect::Fetch() {
  SetAnimate("walk");
  bh::GameObject* target = _GoToObject.Get();
  const Objects* item = target ? target->GetComponent<Objects>() : nullptr;
  // The item can disappear while the bot is on its way, so it is checked every frame before it is
  // collected.
  if (!target || target->IsDestroying() || !target->activeInHierarchy() || (item && !item->InWorld())) {
    _State = kSearchAgain;
    return;
  }
  if (BotSteer::DistanceTo(*this, target->transform()->position()) < kReach) {
    bh::Remove(target);
    _GoToObject = nullptr;
    _ObjectInHand = true;
    _State = kDeliver;
  }
}

void BotWalkPointCollect::SearchAgain() {
  SetAnimate("idle");
  _State = kSearching;
  StartCoroutine(Search());
}

void BotWalkPointCollect::Deliver() {
  SetAnimate("walk");
  bh::GameObject* final = _FinalPoint.Get();
  if (!final) return;
  BotSteer::GoTo(*this, final->transform()->position());
  if (BotSteer::DistanceTo(*this, final->transform()->position()) < kReach) {
    _State = kSearchAgain;
    EventManager::TriggerEvent(kDeliveredEvent);
    _ObjectInHand = false;
  }
}
