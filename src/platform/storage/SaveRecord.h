#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/storage/SaveValue.h"

namespace bh {

// Every key of a save file with its typed value, and its byte form (before
// encryption). Keys are kept as given, sorted for a stable dump.
class SaveRecord {
 public:
  void Set(const std::string& key, SaveValue v) { values_[key] = std::move(v); }
  const SaveValue* Find(const std::string& key) const;
  void Merge(const SaveRecord& other);
  const std::map<std::string, SaveValue>& values() const { return values_; }
  std::size_t size() const { return values_.size(); }
  bool operator==(const SaveRecord& o) const = default;

  std::string Encode() const;
  // Nothing when the bytes are not a record.
  static std::optional<SaveRecord> Decode(const std::string& bytes);

 private:
  std::map<std::string, SaveValue> values_;
};

}  // namespace bh
