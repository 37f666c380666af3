#pragma once
#include <string>

namespace bh {

class Settings;

// The application's product name, identifier and version (from the settings).
class AppInfo {
 public:
  explicit AppInfo(const Settings& settings);
  const std::string& productName() const { return productName_; }
  const std::string& identifier() const { return identifier_; }
  const std::string& version() const { return version_; }

 private:
  std::string productName_, identifier_, version_;
};

}  // namespace bh
