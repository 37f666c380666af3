/*
 * Factories for engine systems are collected in a list; InstallAll calls them in SystemOrder and
 * adds the results to the engine.
 */
#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace bh {
namespace {
struct Entry {
  SystemOrder order;
  std::string name;
  SystemRegistry::Factory make;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

void SystemRegistry::Register(SystemOrder order, const char* name, Factory f) {
  Entries().push_back({order, name, std::move(f)});
}

void SystemRegistry::InstallAll(Engine& engine) {
  auto e = Entries();
  // Stable, so equal orders keep their registration order.
  std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (auto& x : e) engine.AddSystem(x.make(engine));
}

}  // namespace bh
