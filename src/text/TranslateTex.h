#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

// The main text table: 101 entries, ids 0-37 carry texts in the resolved
// language, the rest read "empty". Built once per process.
class TranslateTex : public bh::Component {
 public:
  static inline std::vector<std::string> _TranslateTex;
  static inline bool initialization = false;
  static inline std::string _Language = "";

  // Builds the table unless it is built already.
  static void InitializationRun();
  static void _TranslateTexLoad();

  void Start() override;
};
