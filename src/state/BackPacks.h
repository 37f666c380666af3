#pragma once
#include <cstdint>
#include <string>

// One inventory entry: an item key and how many are held (may be 0).
class BackPacks {
 public:
  std::string _NameItem;
  int32_t _Count = 0;

  // Counts never wrap past the int32 limits.
  void _AddCount(int32_t n);
};
