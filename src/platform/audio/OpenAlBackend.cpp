/*
 * Maps the backend interface onto OpenAL, where a voice id is the OpenAL source name and 0 means
 * no voice. Open makes the context current, and the later al calls rely on that. Play fetches the
 * clip's shared buffer, attaches it to the source, applies the parameters and starts it. Positions
 * and directions pass through ToAl on their way to the library.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/AudioClip.h"

namespace bh {
namespace {

// The engine is left-handed (Z forward), OpenAL right-handed.
vec3 ToAl(const vec3& v) { return {v.x, v.y, -v.z}; }

// Anything but mono counts as stereo and anything but 8-bit as 16-bit, so the clip must already be
// limited to those formats.
ALenum FormatOf(const AudioClip& c) {
  if (c.channels == 1) return c.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return c.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Either failure undoes what was opened, context before device, and the caller gets nothing.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Plain new, because make_unique cannot reach the private constructor.
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

void OpenAlBackend::SetPaused(bool paused) {
  // A device pause keeps every source "playing", so nothing counts as ended.
  if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
  const char* fn = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  // Pause and resume share one function signature, so a single pointer type serves both.
  auto call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, fn));
  if (call) call(device_);
}

OpenAlBackend::~OpenAlBackend() {
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  // A context should not be current when it is destroyed, and the device can close only after its
  // contexts are gone. The buffers go first, while al calls still have a context.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  // Buffers of clips that are gone are released here, lazily.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // This sweep must come before the lookup: a new clip can be allocated at a dead clip's address
    // and would otherwise be given the old sound.
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.id;
  ALuint id = 0;
  alGenBuffers(1, &id);
  // OpenAL copies the samples, so the buffer does not depend on the clip's memory afterwards.
  alBufferData(id, FormatOf(*clip), clip->samples.data(), ALsizei(clip->samples.size()), clip->sampleRate);
  buffers_[clip.get()] = {clip, id};
  return id;
}

int OpenAlBackend::CreateVoice() {
  ALuint s = 0;
  alGenSources(1, &s);
  // A failed creation becomes 0, which Play, Stop, Update and IsPlaying all accept as "nothing to
  // do".
  return alGetError() == AL_NO_ERROR ? int(s) : 0;
}

void OpenAlBackend::DestroyVoice(int voice) {
  ALuint s = ALuint(voice);
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);
  alDeleteSources(1, &s);
}

void OpenAlBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) {
  if (!voice || !clip) return;
  ALuint s = ALuint(voice);
  // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, ALint(BufferFor(clip)));
  // Set before the start, so the first samples already have the right volume and place.
  Update(voice, p);
  alSourcePlay(s);
}

void OpenAlBackend::Stop(int voice) {
  if (voice) alSourceStop(ALuint(voice));
}

void OpenAlBackend::Update(int voice, const VoiceParams& p) {
  if (!voice) return;
  ALuint s = ALuint(voice);
  alSourcef(s, AL_GAIN, p.volume);
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // A flat sound sits at the origin relative to the listener with rolloff 0, so neither movement
  // nor distance changes it.
  alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  vec3 pos = p.spatial ? ToAl(p.position) : vec3(0);
  alSource3f(s, AL_POSITION, pos.x, pos.y, pos.z);
  alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
  alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
  alSourcef(s, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
}

bool OpenAlBackend::IsPlaying(int voice) const {
  if (!voice) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(ALuint(voice), AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlBackend::SetListener(const vec3& position, const vec3& forward, const vec3& up) {
  vec3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  // OpenAL expects the forward vector followed by the up vector in one array.
  float orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace bh
