#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace bh {

// Build-time settings (resources/settings.json), overridable by --set key=value.
class Settings {
 public:
  Settings() = default;
  explicit Settings(nlohmann::json values) : values_(std::move(values)) {}
  // Reads the file; a missing or malformed file leaves the defaults and logs.
  bool LoadFile(const std::filesystem::path& file);
  // "key=value": numbers and true/false keep their type, anything else is text.
  bool Override(const std::string& assignment);
  void Set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

  std::string GetString(const std::string& key, const std::string& def = "") const;
  double GetNumber(const std::string& key, double def = 0) const;
  bool GetBool(const std::string& key, bool def = false) const;
  bool Has(const std::string& key) const { return values_.contains(key); }
  const nlohmann::json& values() const { return values_; }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace bh
