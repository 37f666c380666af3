#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/LaunchOptions.h"
#include "platform/core/Settings.h"

namespace bh {

// Sub-commands of the executable ("bluehunt save dump"): services register
// them at start-up; main dispatches on the first word.
class ToolCommands {
 public:
  // args: the words after the command name. Returns the exit code.
  using Fn = std::function<int(const std::vector<std::string>& args, const LaunchOptions&, const Settings&)>;
  static void Register(const std::string& name, Fn fn);
  static const Fn* Find(const std::string& name);
};

}  // namespace bh
