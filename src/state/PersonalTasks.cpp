/*
 * Empties StaticS::_Tasks on the first call only, so later calls keep tasks added since.
 */
#include "state/PersonalTasks.h"
#include "platform/core/SharedState.h"

#include "state/StaticS.h"

BH_SHARED_STATE(PersonalTasks) {
  r.Field(PersonalTasks::initialization);
}

void PersonalTasks::Initializate() {
  if (initialization) return;
  initialization = true;
  StaticS::_Tasks.clear();
}
