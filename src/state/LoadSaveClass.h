#pragma once

// The saved progress record: five numbers, the three worn-skin paths and the
// three lists, read once per process and written as a whole on a few occasions.
class LoadSaveClass {
 public:
  static constexpr const char* kDefaultSkin = "Skins/Players/0";

  static void _LoadData();
  static void _SaveData();

  // Called by the preference store once it has tried the backup. A backup
  // brought back during the start-up load is read before the record is
  // written, so its values win over the start values in memory.
  static void _AfterRestore(bool fileBack);

 private:
  static void ReadRecord();
  static void ReadNumbers();
  static void ReadSkinPaths();
  static void ReadLists();
  static inline bool loading_ = false;
  static inline bool restoredDuringLoad_ = false;
};
