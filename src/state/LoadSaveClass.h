#pragma once
#include "state/SPlayerPrefs.h"

// The saved progress record: five numbers, the three worn-skin paths and the
// three lists, read once per process and written as a whole on a few occasions.
class LoadSaveClass {
 public:
  static constexpr const char* kDefaultSkin = "Skins/Players/0";

  static void _LoadData();
  static void _SaveData();

  // The preference store's step after a restore. A backup brought back during
  // the start-up load is read before the record is written, so its values win
  // over the start values in memory; any other restore writes memory at once.
  static void _AfterRestore(SPlayerPrefs::RestoreOutcome outcome);

 private:
  static void ReadRecord();
  static void ReadNumbers();
  static void ReadSkinPaths();
  static void ReadLists();
  static inline bool loading_ = false;
  static inline bool restoredDuringLoad_ = false;
};
