/*
 * A process-wide table maps command names to functions; registering a name again replaces its
 * function, and Find returns null for an unknown one.
 */
#include "platform/core/ToolCommands.h"

#include <map>

namespace bh {
namespace {
std::map<std::string, ToolCommands::Fn>& Table() {
  static std::map<std::string, ToolCommands::Fn> t;
  return t;
}
}  // namespace

void ToolCommands::Register(const std::string& name, Fn fn) { Table()[name] = std::move(fn); }

const ToolCommands::Fn* ToolCommands::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace bh
