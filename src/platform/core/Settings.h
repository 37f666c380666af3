#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bh {

// Build-time settings (resources/settings.json), overridable by --set key=value.
class Settings {
 public:
  Settings();
  explicit Settings(nlohmann::json values);
  Settings(const Settings& other);
  Settings(Settings&& other) noexcept;
  Settings& operator=(const Settings& other);
  Settings& operator=(Settings&& other) noexcept;
  ~Settings();
  // Reads the file; a missing or malformed file leaves the defaults and logs.
  bool LoadFile(const std::filesystem::path& file);
  // "key=value": numbers and true/false keep their type, anything else is text.
  bool Override(const std::string& assignment);
  void Set(const std::string& key, nlohmann::json value);

  std::string GetString(const std::string& key, const std::string& def = "") const;
  double GetNumber(const std::string& key, double def = 0) const;
  bool GetBool(const std::string& key, bool def = false) const;
  bool Has(const std::string& key) const;
  const nlohmann::json& values() const { return *values_; }

 private:
  // Out of line, so that including this header does not pull in the JSON library.
  std::unique_ptr<nlohmann::json> values_;
};

}  // namespace bh
