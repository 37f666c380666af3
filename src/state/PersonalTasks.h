#pragma once

// Creates the (always empty) task list once per process.
class PersonalTasks {
 public:
  static inline bool initialization = false;
  static void Initializate();
};
