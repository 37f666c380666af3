#pragma once
#include <string>

namespace bh {
class Settings;
}  // namespace bh

// Fixed configuration from the build's settings: web addresses and ad units.
class Personal {
 public:
  static inline std::string _linkYotube;
  static inline std::string _linkPolicy;
  static inline std::string _BannerYandex;
  static inline std::string _InterYandex;
  static inline std::string _RewadYandex;
  static inline bool initialization = false;

  // Reads the values once per process; later calls do nothing.
  static void _Setup(const bh::Settings& settings);
};
