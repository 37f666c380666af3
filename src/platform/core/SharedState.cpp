/*
 * Each registered owner's resets are kept in one process-wide list, which ResetAll runs in
 * registration order.
 */
#include "platform/core/SharedState.h"

namespace bh {
namespace {
struct Entry {
  std::string owner;
  SharedState::Builder fields;
};
// Created on first use, because registrations run during static initialisation, whose order across
// files is unspecified.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void SharedState::Register(const char* owner, void (*describe)(Builder&)) {
  Entry e{owner, {}};
  describe(e.fields);
  Entries().push_back(std::move(e));
}

void SharedState::ResetAll() {
  for (auto& e : Entries())
    for (auto& reset : e.fields.resets_) reset();
}

std::vector<std::string> SharedState::Owners() {
  std::vector<std::string> out;
  for (auto& e : Entries()) out.push_back(e.owner);
  return out;
}

}  // namespace bh
