#pragma once
#include <string>

// One known skin: its resource path and whether the player owns it.
class SkinClasses {
 public:
  std::string _PrefabMaterialPath;
  bool stateUnlock = false;
};
