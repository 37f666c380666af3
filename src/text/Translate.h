#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

// The second text table: 101 entries, ids 0-2 in English or Russian, the
// conversation lines (3-12) in every language, the rest "empty". Built once per process, by the first component that starts.
class Translate : public bh::Component {
 public:
  static inline std::vector<std::string> _Translate;
  static inline bool initialization = false;
  static inline std::string _Language = "";

  static void _TranslateLoad();
  // The text of an id; null for an id outside the table (or before the build).
  static const std::string* _Find(int id);

  void Start() override;
};
