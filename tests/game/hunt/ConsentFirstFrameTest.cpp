// The game's real first frames of the consent screen, drawn offscreen: the
// question is readable at once, and the room appears behind it later.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PlayBinary.h"
#include "platform/render/Texture.h"

namespace bh::test {
namespace {

std::shared_ptr<Texture> FrameOfPolicy(int frame) {
  const auto dir = FreshDir("consent_frame" + std::to_string(frame));
  const std::string shot = (dir / "shot.png").string();
  Outcome run = Shell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(BLUEHUNT_EXE) +
                      " --scene Policy --language English --set probe_address= --fixed-dt 0.0166667 --save-dir " +
                      dir.string() + " --screenshot " + shot + " --at-frame " + std::to_string(frame));
  EXPECT_EQ(run.code, 0) << run.output;
  std::ifstream in(shot, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Texture::FromEncoded(bytes);
}

int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int i = 0; i < 3; ++i) d += std::abs(int(a >> (24 - 8 * i) & 0xff) - int(b >> (24 - 8 * i) & 0xff));
  return d;
}

TEST(ConsentFirstFrameTest, PanelAtOnceRoomLater) {
  const uint32_t veil = 0x0b0f16ffu, yesGreen = 0x2fa046ffu;
  // Outside the card, where the monster stands in the room; and the Yes button.
  const int roomX = 1175, roomY = 300, yesX = 900, yesY = 530;
  auto first = FrameOfPolicy(1);
  ASSERT_TRUE(first && first->width == 1280 && first->height == 720);
  EXPECT_LT(Distance(first->PixelAt(yesX, yesY), yesGreen), 40);
  EXPECT_LT(Distance(first->PixelAt(roomX, roomY), veil), 6) << "the room shows on the first frame";
  auto later = FrameOfPolicy(60);
  ASSERT_TRUE(later);
  EXPECT_LT(Distance(later->PixelAt(yesX, yesY), yesGreen), 40);
  EXPECT_GT(Distance(later->PixelAt(roomX, roomY), veil), 30) << "no room behind the veil a second later";
}

}  // namespace
}  // namespace bh::test
