/*
 * Registers SpawnPlayer with its object reference as a named field.
 */
#include "state/SpawnPlayer.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(SpawnPlayer) { r.Field("_ParentSpawnGameObject", &SpawnPlayer::_ParentSpawnGameObject); }
