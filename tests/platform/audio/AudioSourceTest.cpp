/*
 * Plays generated silent clips through AudioSource on the null backend, where steps of engine time
 * decide when a sound ends and Gain() shows the volume a voice would have. The OpenAlBackend tests
 * use the real library with its null output, so they wait in real time instead. In both cases a
 * test builds a source or a voice, starts it, lets time pass and asks whether it still plays.
 */
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "WavWriter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"

namespace bh {
namespace {

// Mono 16-bit at 8000 frames per second, so 0.5 s gives 4000 frames. The rate is low to keep even
// the 10 s clips small.
std::shared_ptr<AudioClip> Clip(double seconds) {
  std::string error;
  return AudioClip::Parse(test::Wav(1, 16, 8000, int(seconds * 8000)), error);
}

class AudioSourceTest : public test::EngineTest {
 protected:
  // Returns the source with its clip set but not started, so that a test can still change its
  // fields before Play().
  AudioSource* Source(double seconds, vec3 at = vec3(0)) {
    GameObject* o = engine->CreateGameObject("Sound");
    o->transform()->SetPosition(at);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Clip(seconds);
    return s;
  }
  // The cast to a reference throws std::bad_cast if the engine chose another backend, which fails
  // the test instead of reading a wrong object.
  NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(engine->GetSystem<AudioSystem>()->backend()); }
};

TEST_F(AudioSourceTest, NullDevicePlaysAndEndsASource) {
  EXPECT_STREQ(engine->GetSystem<AudioSystem>()->backend().name(), "null");  // headless
  AudioSource* s = Source(0.5);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.3);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, HeldWorldHoldsTheSoundWhereItIs) {
  AudioSource* s = Source(0.5);
  s->Play();
  // 0.3 s of the 0.5 s clip are played before the hold. The 2 s held would outlast it if they
  // counted; afterwards 0.4 s is still inside the clip and 0.6 s is past its end.
  Seconds(0.3);
  engine->SetWorldHeld(true);  // a full-screen ad
  Seconds(2);
  EXPECT_TRUE(engine->GetSystem<AudioSystem>()->paused());
  EXPECT_TRUE(s->isPlaying());
  engine->SetWorldHeld(false);
  Seconds(0.1);
  EXPECT_FALSE(engine->GetSystem<AudioSystem>()->paused());
  EXPECT_TRUE(s->isPlaying()) << "the rest of the clip plays after the ad";
  Seconds(0.2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopStopAndDisable) {
  AudioSource* s = Source(0.2);
  s->loop = true;
  s->Play();
  // Five times the clip's length, so only looping can keep it playing.
  Seconds(1);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  // Stopping and deactivating both take effect in the call itself; no frame is stepped before the
  // check.
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeFromContent) {
  GameObject* o = engine->Build(nlohmann::json::parse(R"({"name": "Fx", "components": [
      {"type": "AudioSource", "fields": {"playOnAwake": true, "volume": 0.5, "spatialBlend": 1}}]})"),
                                nullptr, "test");
  auto* s = o->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  EXPECT_FALSE(s->isPlaying());  // no clip: nothing to play, no crash
  s->clip = Clip(0.1);
  // Switching the object off and on makes playOnAwake act again, this time with a clip to play.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ThreeDSoundFadesWithDistanceFromTheListener) {
  engine->CreateGameObject("Camera")->AddComponent<AudioListener>();
  struct Case {
    float distance, gain;
  };
  // Beyond minDistance the gain is minDistance / distance: 2 / 4 = 0.5 and 2 / 8 = 0.25. Nearer
  // than 2 it stays at 1, and beyond maxDistance it stays at 2 / 10 = 0.2.
  const Case cases[] = {{0.5f, 1.0f}, {2, 1.0f}, {4, 0.5f}, {8, 0.25f}, {100, 0.2f}};
  for (const auto& c : cases) {
    AudioSource* s = Source(10, vec3(0, 0, c.distance));
    s->spatialBlend = 1;
    s->minDistance = 2;
    s->maxDistance = 10;
    s->Play();
    Frames(1);
    // Voices are numbered from 1 in the order of the sources, so the index of the case plus one
    // picks its voice.
    EXPECT_NEAR(Null().Gain(1 + int(&c - cases)), c.gain, 1e-5) << c.distance;
  }
}

TEST_F(AudioSourceTest, SourceFollowsItsTransform) {
  engine->CreateGameObject("Camera")->AddComponent<AudioListener>();
  AudioSource* s = Source(10, vec3(1, 0, 0));
  s->spatialBlend = 1;
  s->Play();
  Frames(1);
  EXPECT_NEAR(Null().Gain(1), 1.0f, 1e-5);
  s->transform()->SetPosition(vec3(4, 0, 0));
  Frames(1);
  // At four units from the listener the gain is 1 / 4. The voice must be updated each frame for a
  // moved source to be heard from its new place.
  EXPECT_NEAR(Null().Gain(1), 0.25f, 1e-5);
  s->spatialBlend = 0;  // 2D sound ignores distance
  Frames(1);
  EXPECT_NEAR(Null().Gain(1), 1.0f, 1e-5);
}

TEST_F(AudioSourceTest, DestroyedSourcesAndEngineShutdownAreSafe) {
  AudioSource* s = Source(1);
  s->Play();
  engine->Destroy(s->gameObject());
  Frames(2);
  Source(1)->Play();
  // Shuts the engine down inside the test while a source is still playing; getting past this line
  // is the whole check.
  engine.reset();
  SUCCEED();
}

// OpenAL Soft's null output: set here too, since test runners may not pass the variable on.
void UseOpenAlNullOutput() { ::setenv("ALSOFT_DRIVERS", "null", 0); }

TEST(OpenAlBackend, PlaysAClipToItsEnd) {
  // Has to run before Open(), because OpenAL Soft reads the variable when it starts up. The last
  // argument of setenv, 0, leaves a value that is already set.
  UseOpenAlNullOutput();
  auto al = OpenAlBackend::Open();
  ASSERT_TRUE(al) << "OpenAL Soft could not open a device";
  int voice = al->CreateVoice();
  ASSERT_NE(voice, 0);
  VoiceParams p;
  p.spatial = true;
  p.position = vec3(1, 2, 3);
  al->SetListener(vec3(0), vec3(0, 0, 1), vec3(0, 1, 0));
  al->Play(voice, Clip(0.05), p);
  EXPECT_TRUE(al->IsPlaying(voice));
  // The device plays in real time, so the test polls. 300 waits of 10 ms limit it to about 3 s,
  // and a voice that never ends fails the test instead of hanging it.
  for (int i = 0; i < 300 && al->IsPlaying(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(al->IsPlaying(voice));
  al->DestroyVoice(voice);
}

TEST(OpenAlBackend, ChosenWhenAskedFor) {
  UseOpenAlNullOutput();
  EngineConfig cfg;
  cfg.settings.LoadFile(test::ResourcesDir() / "settings.json");
  // Set after the file is loaded, so that the file cannot override the choice.
  cfg.settings.Set("audio_device", "openal");
  auto engine = test::MakeEngine("audio_openal", std::move(cfg));
  EXPECT_STREQ(engine->GetSystem<AudioSystem>()->backend().name(), "openal");
  GameObject* o = engine->CreateGameObject("Sound");
  auto* s = o->AddComponent<AudioSource>();
  s->clip = Clip(0.05);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  engine.reset();
}

TEST(OpenAlBackend, PauseKeepsAVoicePlaying) {
  UseOpenAlNullOutput();
  auto al = OpenAlBackend::Open();
  ASSERT_TRUE(al);
  int voice = al->CreateVoice();
  al->Play(voice, Clip(0.05), VoiceParams{});
  al->SetPaused(true);
  // Four times the length of the clip, so a device that went on playing would be finished by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(al->IsPlaying(voice)) << "a paused device does not finish the clip";
  al->SetPaused(false);
  for (int i = 0; i < 300 && al->IsPlaying(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(al->IsPlaying(voice));
  al->DestroyVoice(voice);
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

TEST_F(AudioSourceTest, MusicAndEffectsVolumesReachTheirOwnSources) {
  AudioSource* effect = Source(10);
  AudioSource* tune = Source(10);
  tune->music = true;
  effect->Play();
  tune->Play();
  auto* sys = engine->GetSystem<AudioSystem>();
  // The first argument is the music volume and the second that of the effects; two different
  // values reveal a mix-up. The source with music = true is voice 2.
  sys->SetVolumes(0.25f, 0.5f);
  Frames(1);
  EXPECT_NEAR(Null().Gain(1), 0.5f, 1e-5) << "effects";
  EXPECT_NEAR(Null().Gain(2), 0.25f, 1e-5) << "music";
  // 7 is limited to 1. The NaN needs its own handling, because comparisons with it are false and
  // an ordinary clamp would let it through.
  sys->SetVolumes(7.0f, std::nanf(""));  // out of range: clamped, and a NaN silences
  Frames(1);
  EXPECT_NEAR(Null().Gain(1), 0.0f, 1e-5);
  EXPECT_NEAR(Null().Gain(2), 1.0f, 1e-5);
}

}  // namespace
}  // namespace bh
