/*
 * Tests the player's level once against up to three conditions; one match is enough to keep the
 * object active, and a _Show already true is not revoked.
 */
#include "state/LevelDestroy.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "state/StaticS.h"

BH_COMPONENT(LevelDestroy) {
  r.Field("_LevelStart", &LevelDestroy::_LevelStart)
      .Field("_LevelFinish", &LevelDestroy::_LevelFinish)
      .Field("_LevelAfter", &LevelDestroy::_LevelAfter)
      .Field("_LevelTo", &LevelDestroy::_LevelTo)
      .Field("_Show", &LevelDestroy::_Show);
}

void LevelDestroy::Start() {
  const int32_t L = StaticS::_LevelPlayer;
  // Needs both bounds, each inclusive: 3 and 5 match levels 3, 4 and 5.
  if (_LevelStart != -1 && _LevelFinish != -1 && L >= _LevelStart && L <= _LevelFinish) _Show = true;
  if (_LevelAfter != -1 && L >= _LevelAfter) _Show = true;
  if (_LevelTo != -1 && L <= _LevelTo) _Show = true;
  if (!_Show) gameObject()->SetActive(false);
}
