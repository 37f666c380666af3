#pragma once
#include <cstdint>
#include <string>

namespace bh {
class Engine;
}  // namespace bh

// The settings players expect beyond sensitivity and view: music and effects
// volume, inverted look and field of view. Stored under keys of their own,
// outside the progress record, on the settings panel's save occasions.
class PlayerSettings {
 public:
  static inline float _MusicVolume = 1.0f;    // 0 to 1
  static inline float _EffectsVolume = 1.0f;  // 0 to 1
  static inline int32_t _InvertLook = 0;      // 1: moving the mouse up looks down
  static inline float _FieldOfView = 60.0f;   // vertical degrees of the view camera
  // The player's language, over the device's; "" follows the device.
  static inline std::string _Language;
  static constexpr std::size_t kMaxLanguageName = 32;

  static constexpr float kVolumeStep = 0.1f;
  static constexpr float kFovStep = 5.0f, kFovMin = 45.0f, kFovMax = 100.0f;

  // Reads the stored values, each range-checked (a bad one keeps its default).
  static void Load();
  static void Save();
  // Volumes to the engine's audio system.
  static void Apply(bh::Engine& engine);
  static float ClampVolume(float v);
  static float ClampFov(float v);
};
