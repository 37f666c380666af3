/*
 * Chooses the sound backend once, at construction, and drives it from the frame loop. Sources join
 * through Add on their first play and are held as plain pointers, so each must leave through
 * Remove before it dies. A running LateStep resumes the device if needed, places the listener,
 * syncs the sources and then advances playback.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/LaunchPrefetch.h"
#include "platform/core/Log.h"

namespace bh {

BH_SYSTEM(AudioSystem, Audio);

namespace {

bool WantsOpenAl(const Settings& settings, bool hasDisplay) {
  // The setting beats the display: "openal" applies even when headless, and any other non-empty
  // text selects the null device.
  const std::string wanted = settings.GetString("audio_device");
  return wanted == "openal" || (wanted.empty() && hasDisplay);
}

// OpenAL Soft probes its backends for tens of milliseconds before it answers:
// the game's device opens while the window and GL start. One nobody took closes
// with its pointer.
LaunchPrefetch<std::unique_ptr<OpenAlBackend>> launchDevice(
    [](const Settings& settings, const LaunchOptions& o) { return WantsOpenAl(settings, !o.headless); },
    [] { return OpenAlBackend::Open(); });

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(ChooseBackend(engine)) {}

AudioSystem::~AudioSystem() {
  // Sources can outlive the system; this stops their destructors from calling a backend that no
  // longer exists.
  for (AudioSource* s : sources_) s->Detach();
}

std::unique_ptr<AudioBackend> AudioSystem::ChooseBackend(Engine& engine) {
  // The launch task knew only the headless flag; here the window itself says whether there is a
  // display.
  if (!WantsOpenAl(engine.settings(), engine.window().hasDisplay())) return std::make_unique<NullAudioBackend>();
  if (auto al = launchDevice.Take()) return al;
  Log::Error("Audio: no sound device could be opened; sounds play silently");
  return std::make_unique<NullAudioBackend>();
}

void AudioSystem::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::MoveListener() {
  auto* listener = engine_.FindObjectOfType<AudioListener>();
  if (!listener || !listener->enabled()) return;
  Transform* t = listener->transform();
  backend_->SetListener(t->position(), t->forward(), t->up());
}

void AudioSystem::SetVolumes(float music, float effects) {
  // NaN fails both comparisons and ends up silent rather than loud.
  auto unit = [](float v) { return v >= 0 ? (v <= 1 ? v : 1.0f) : 0.0f; };
  // Clamped to 0 to 1: 1.7 becomes 1 and -0.2 becomes 0.
  musicVolume_ = unit(music);
  effectsVolume_ = unit(effects);
}

void AudioSystem::HeldStep(float) { Pause(); }

void AudioSystem::Pause() {
  // Held frames arrive one after another, but the backend is told only on the change.
  if (paused_) return;
  paused_ = true;
  backend_->SetPaused(true);
}

void AudioSystem::LateStep(float dt) {
  if (engine_.worldPaused()) {
    Pause();
    return;
  }
  if (paused_) {
    paused_ = false;
    backend_->SetPaused(false);
  }
  MoveListener();
  for (AudioSource* s : sources_) s->Sync();
  // Last, so that a loop flag changed this frame counts before the null device decides whether a
  // clip has ended.
  backend_->Advance(dt);
}

}  // namespace bh
