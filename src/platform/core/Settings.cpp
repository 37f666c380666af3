/*
 * Settings are kept as one JSON object, filled by LoadFile, Override and Set, where a later value
 * replaces an earlier one under the same key. The typed getters return the caller's default for a
 * missing key. The pointer to the object is never left null, so methods use it unchecked.
 */
#include "platform/core/Settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace bh {

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::Settings(nlohmann::json values) : values_(std::make_unique<nlohmann::json>(std::move(values))) {}
Settings::Settings(const Settings& other) : values_(std::make_unique<nlohmann::json>(*other.values_)) {}
// A moved-from Settings is empty, not null.
Settings::Settings(Settings&& other) noexcept : values_(std::move(other.values_)) {
  other.values_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
}
Settings& Settings::operator=(const Settings& other) {
  if (this != &other) *values_ = *other.values_;
  return *this;
}
Settings& Settings::operator=(Settings&& other) noexcept {
  // A swap keeps both sides non-null; the source ends up with this object's former values.
  if (this != &other) std::swap(values_, other.values_);
  return *this;
}
Settings::~Settings() = default;

void Settings::Set(const std::string& key, nlohmann::json value) { (*values_)[key] = std::move(value); }

bool Settings::Has(const std::string& key) const { return values_->contains(key); }


bool Settings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Error("Settings file " + file.string() + " not found; using defaults");
    return false;
  }
  try {
    // Parsing finishes before anything is merged, so a malformed file changes nothing. Keys the
    // file lacks keep their values.
    nlohmann::json j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [k, v] : j.items()) (*values_)[k] = v;
    return true;
  } catch (const std::exception& e) {
    Log::Error("Settings file " + file.string() + " is malformed: " + e.what());
    return false;
  }
}

bool Settings::Override(const std::string& a) {
  // Splits at the first '=': "a=b=c" sets a to "b=c", while "=x" and text without '=' are refused.
  auto eq = a.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  std::string key = a.substr(0, eq), value = a.substr(eq + 1);
  if (value == "true" || value == "false") {
    (*values_)[key] = value == "true";
    return true;
  }
  try {
    std::size_t used = 0;
    double d = std::stod(value, &used);
    // The whole text must be numeric: "12" is stored as a number, but "12px" stops after 2
    // characters and stays text.
    if (used == value.size()) {
      (*values_)[key] = d;
      return true;
    }
  } catch (...) {
  }
  (*values_)[key] = value;
  return true;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
  auto it = values_->find(key);
  if (it == values_->end()) return def;
  if (it->is_string()) return it->get<std::string>();
  // Other types come back as JSON text, so a value overridden with "3" reads as "3.0".
  return it->dump();
}

double Settings::GetNumber(const std::string& key, double def) const {
  auto it = values_->find(key);
  // A value of another type gives the default too; the text "5" is not converted.
  return (it != values_->end() && it->is_number()) ? it->get<double>() : def;
}

bool Settings::GetBool(const std::string& key, bool def) const {
  auto it = values_->find(key);
  return (it != values_->end() && it->is_boolean()) ? it->get<bool>() : def;
}

}  // namespace bh
