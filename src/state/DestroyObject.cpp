/*
 * Reads _TimeLeft at Start and schedules the object's removal with it.
 */
#include "state/DestroyObject.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(DestroyObject) { r.Field("_TimeLeft", &DestroyObject::_TimeLeft); }

void DestroyObject::Start() { DestroyAfter(_TimeLeft); }
