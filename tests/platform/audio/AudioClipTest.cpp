/*
 * Checks that AudioClip reads WAV data made by test::Wav, refuses formats it cannot play, and
 * loads through the engine's resources. The parser is fed strings directly, while the resource
 * test writes real files to a fresh folder and looks them up without their extension. A refused
 * clip is an empty pointer, with a reason in the error text or in the log.
 */
#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "WavWriter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

TEST(AudioClip, ParsesPcmWav) {
  struct Case {
    int channels, bits, rate, frames;
  };
  // Frames count one sample for all channels together, so the length is frames / rate whatever the
  // channel count: 22050 / 44100 = 0.5 s.
  const Case cases[] = {{1, 16, 44100, 22050}, {2, 16, 22050, 100}, {1, 8, 8000, 8000}, {2, 8, 11025, 7}};
  for (const auto& c : cases) {
    std::string error;
    auto clip = AudioClip::Parse(test::Wav(c.channels, c.bits, c.rate, c.frames), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->bitsPerSample, c.bits);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_DOUBLE_EQ(clip->length(), double(c.frames) / c.rate);
  }
}

TEST(AudioClip, RejectsWhatItCannotPlay) {
  // The last entry keeps 36 bytes: 12 of RIFF header and 24 of format chunk.
  const std::string cases[] = {
      "",
      "not a wav file at all",
      test::Wav(1, 16, 44100, 10, 3),   // float samples
      test::Wav(1, 24, 44100, 10),      // 24-bit
      test::Wav(6, 16, 44100, 10),      // 5.1
      test::Wav(1, 16, 44100, 10).substr(0, 36),  // no data chunk
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::Parse(c, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(AudioClip, LoadsAsAResourceAndMissingOnesAreEmpty) {
  auto root = test::FreshDir("audio_res_root");
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds/click.wav", std::ios::binary) << test::Wav(1, 16, 44100, 441);
  std::ofstream(root / "Sounds/broken.wav", std::ios::binary) << "junk";
  EngineConfig cfg;
  cfg.resourcesDir = root;
  cfg.settings.Set("product_name", "test");
  auto engine = test::MakeEngine("audio_res", std::move(cfg));
  auto clip = engine->resources().Load<AudioClip>("Sounds/click");
  ASSERT_TRUE(clip);
  // 441 frames at 44100 per second.
  EXPECT_NEAR(clip->length(), 0.01, 1e-9);
  LogCapture log;
  EXPECT_FALSE(engine->resources().Load<AudioClip>("Sounds/broken"));
  EXPECT_TRUE(log.Contains("Sounds/broken"));
  EXPECT_FALSE(engine->resources().Load<AudioClip>("Sounds/none"));
}

}  // namespace
}  // namespace bh
