/*
 * Moves five player settings between statics and the save store. Load replaces a missing or
 * unusable value with its default, Save writes the statics back as one record, and Apply passes
 * the volumes on. The two clamps pull a value into range instead, and Load does not use them.
 */
#include "state/PlayerSettings.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SharedState.h"
#include "platform/storage/SaveRecord.h"
#include "state/SPlayerPrefs.h"

BH_SHARED_STATE(PlayerSettings) {
  r.Field(PlayerSettings::_MusicVolume)
      .Field(PlayerSettings::_EffectsVolume)
      .Field(PlayerSettings::_InvertLook)
      .Field(PlayerSettings::_FieldOfView)
      .Field(PlayerSettings::_Language);
}

namespace {

constexpr const char* kMusicKey = "_Setup_Music";
constexpr const char* kEffectsKey = "_Setup_Effects";
constexpr const char* kInvertKey = "_Setup_InvertLook";
constexpr const char* kFovKey = "_Setup_FieldOfView";
constexpr const char* kLanguageKey = "_Setup_Language";

// Keys a save written before these settings existed does not hold keep their defaults quietly.
float Stored(const char* key, float fallback, float lo, float hi) {
  // Asked first because a failed get would start the backup restore.
  if (!SPlayerPrefs::HasKey(key)) return fallback;
  float v = SPlayerPrefs::GetFloat(key, fallback);
  // A bad value falls back rather than being clamped: a saved field of view of 30 gives 60, not
  // 45.
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  bh::Log::Error(std::string("Saved ") + key + " is out of range; using the default");
  return fallback;
}

}  // namespace

float PlayerSettings::ClampVolume(float v) {
  // The negated test also catches NaN, which fails the comparison and becomes 0 like a negative.
  if (!(v >= 0)) return 0;
  // Rounding to tenths stops repeated 0.1 steps from drifting: 0.34 gives 3.4, then 3, then 0.3.
  return std::round(std::fmin(v, 1.0f) * 10.0f) / 10.0f;
}

float PlayerSettings::ClampFov(float v) {
  // NaN ends at 45 here; fmin alone would turn it into 100.
  if (!(v >= kFovMin)) return kFovMin;
  return std::fmin(v, kFovMax);
}

void PlayerSettings::Load() {
  _MusicVolume = Stored(kMusicKey, 1.0f, 0, 1);
  _EffectsVolume = Stored(kEffectsKey, 1.0f, 0, 1);
  _FieldOfView = Stored(kFovKey, 60.0f, kFovMin, kFovMax);
  // Any nonzero number counts as on and is held as 1.
  _InvertLook = SPlayerPrefs::HasKey(kInvertKey) && SPlayerPrefs::GetInt(kInvertKey, 0) != 0 ? 1 : 0;
  // Only a name's length is checked here; the text tables ignore one they do not hold.
  _Language = SPlayerPrefs::HasKey(kLanguageKey) ? SPlayerPrefs::GetString(kLanguageKey, "") : "";
  if (_Language.size() > kMaxLanguageName) {
    bh::Log::Error("Saved _Setup_Language is too long; following the device language");
    _Language.clear();
  }
}

void PlayerSettings::Save() {
  bh::SaveRecord r;
  r.Set(kMusicKey, _MusicVolume);
  r.Set(kEffectsKey, _EffectsVolume);
  r.Set(kInvertKey, _InvertLook);
  r.Set(kFovKey, _FieldOfView);
  r.Set(kLanguageKey, _Language);
  SPlayerPrefs::SetAll(r);
}

void PlayerSettings::Apply(bh::Engine& engine) {
  if (auto* audio = engine.GetSystem<bh::AudioSystem>()) audio->SetVolumes(_MusicVolume, _EffectsVolume);
}
