#pragma once
#include <string>

// The worn skin's material paths, one per slot, saved with the progress. The
// progress record reads and writes them; the player's skin component (MySkin)
// inherits them, so they are also MySkin::_PrefabPlayer and so on.
class WornSkin {
 public:
  static constexpr const char* kDefault = "Skins/Players/0";
  static inline std::string _PrefabPlayer = kDefault;      // head; also the stats key
  static inline std::string _PrefabPlayerBody = kDefault;
  static inline std::string _PrefabPlayerLegs = kDefault;
};
