#include "state/PersonalTasks.h"

#include "state/StaticS.h"

void PersonalTasks::Initializate() {
  if (initialization) return;
  initialization = true;
  StaticS::_Tasks.clear();
}
