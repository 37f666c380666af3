/*
 * Plays one clip through one backend voice. The link to the audio system is made lazily: the first
 * Play with a clip looks the system up, joins its list and asks the backend for a voice that later
 * plays reuse. After that the system calls Sync to push fresh parameters. Whichever side dies
 * first cuts the link: the system through Detach, the source in its destructor.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {

BH_COMPONENT(AudioSource) {
  r.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("music", &AudioSource::music);
}

AudioSource::~AudioSource() {
  // After Detach the backend may be gone, so it must not be touched.
  if (!system_) return;
  if (voice_) system_->backend().DestroyVoice(voice_);
  system_->Remove(this);
}

AudioSystem* AudioSource::System() {
  if (!system_ && gameObject()) {
    system_ = engine().GetSystem<AudioSystem>();
    if (system_) system_->Add(this);
  }
  return system_;
}

void AudioSource::OnEnable() {
  // Sources made in code get their clip after they wake; they call Play themselves.
  if (playOnAwake && clip) Play();
}

VoiceParams AudioSource::params() const {
  VoiceParams p;
  // A volume of 0.5 under a music volume of 0.4 plays at 0.2.
  p.volume = volume * (system_ ? system_->VolumeOf(music) : 1.0f);
  p.loop = loop;
  p.spatial = spatialBlend > 0.5f;
  p.position = transform()->position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void AudioSource::Play() {
  if (!clip) {
    Log::Error("AudioSource on " + gameObject()->name() + ": no clip to play");
    return;
  }
  AudioSystem* sys = System();
  if (!sys) return;
  if (!voice_) voice_ = sys->backend().CreateVoice();
  sys->backend().Play(voice_, clip, params());
}

void AudioSource::Stop() {
  if (system_ && voice_) system_->backend().Stop(voice_);
}

bool AudioSource::isPlaying() const { return system_ && voice_ && system_->backend().IsPlaying(voice_); }

void AudioSource::Sync() {
  // A silent voice can be skipped, because Play passes current parameters itself.
  if (isPlaying()) system_->backend().Update(voice_, params());
}

}  // namespace bh
