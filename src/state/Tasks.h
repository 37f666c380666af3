#pragma once
#include <cstdint>

// A task record. The list exists and is saved, but no task is ever created.
class Tasks {
 public:
  int32_t _IDtask = 0;
  int32_t _IDtranslate = 0;
  bool _Completed = false;
  int32_t _Stars = 0;
  int32_t _Count = 0;
  int32_t _CountMax = 0;
};
