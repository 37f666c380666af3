/*
 * Applies the current difficulty to the objects of a level in one go. Awake turns the stored mode
 * into a valid one, picks that mode's list and makes two passes, one switching objects off and one
 * switching them on.
 */
#include "flow/GameModeObjects.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "state/StaticS.h"

BH_COMPONENT(GameModeObjects) {
  r.Field("_Ghost", &GameModeObjects::_Ghost)
      .Field("_Normal", &GameModeObjects::_Normal)
      .Field("_Hard", &GameModeObjects::_Hard);
}

int32_t GameModeObjects::Mode(int32_t gameMode) {
  // Mode 2 stays 2, while -1 or 7 becomes 1.
  return gameMode >= kGhost && gameMode <= kHard ? gameMode : kNormal;
}

const std::vector<bh::Ref<bh::GameObject>>& GameModeObjects::ListFor(int32_t mode) const {
  if (mode == kGhost) return _Ghost;
  return mode == kHard ? _Hard : _Normal;
}

void GameModeObjects::Awake() {
  // Read once, so a later change of the mode does not touch these objects.
  const auto& shown = ListFor(Mode(StaticS::_GameMode));
  // Compares the objects themselves, so one listed under both Normal and Hard stays on in either
  // mode.
  auto isShown = [&](bh::GameObject* o) {
    return std::any_of(shown.begin(), shown.end(), [o](const bh::Ref<bh::GameObject>& r) { return r.Get() == o; });
  };
  // Off first, then on: an object listed twice never flickers through a wrong state.
  for (const auto* list : {&_Ghost, &_Normal, &_Hard})
    for (const auto& r : *list)
      if (bh::GameObject* o = r.Get(); o && !isShown(o)) o->SetActive(false);
  for (const auto& r : shown)
    if (bh::GameObject* o = r.Get()) o->SetActive(true);
}
