/*
 * Keeps a process-wide list of system factories and, for each engine, calls them in ascending
 * order to add its systems.
 */
#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace bh {
namespace {
struct SystemEntry {
  SystemOrder order;
  std::string name;
  SystemRegistry::Factory make;
};
std::vector<SystemEntry>& SystemEntries() {
  // Built on first use, so registrations from other files' static initialisers find it ready.
  static std::vector<SystemEntry> e;
  return e;
}
}  // namespace

void SystemRegistry::Register(SystemOrder order, const char* name, Factory f) {
  SystemEntries().push_back({order, name, std::move(f)});
}

void SystemRegistry::InstallAll(Engine& engine) {
  auto e = SystemEntries();
  // Stable: equal orders keep their registration sequence.
  std::stable_sort(e.begin(), e.end(), [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
  for (auto& x : e) engine.AddSystem(x.make(engine));
}

}  // namespace bh
