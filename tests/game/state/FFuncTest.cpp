/*
 * Checks the time formatter against a table of texts, then uses a running engine to check the
 * random sign and the sprite lookup.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "state/FFunc.h"

namespace {

// Seconds round to the nearest whole, so 75.5 gives 01:16. Hours appear from 3600 on, or earlier
// when force is set, as in 0:00:05.
TEST(FFunc, TimeFormatter) {
  struct Case {
    float seconds;
    bool force;
    const char* text;
  } cases[] = {
      {75.5f, false, "01:16"},   {3725, false, "1:02:05"}, {5, true, "0:00:05"},   {0, false, "00:00"},
      {59.996f, false, "00:60"}, {59.4f, false, "00:59"},  {600, false, "10:00"},  {36000, false, "10:00:00"},
      {3599, false, "59:59"},    {3600, false, "1:00:00"}, {125.25f, true, "0:02:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(FFunc::__TimeFormatter(c.seconds, c.force), c.text) << c.seconds;
}

class FFuncEngineTest : public bh::test::EngineTest {};

TEST_F(FFuncEngineTest, RandomSignIsPlusOrMinusOneAndBothCome) {
  int plus = 0, minus = 0;
  // A fair sign would come out the same 200 times with a chance of only 2 to the power -199.
  for (int i = 0; i < 200; ++i) {
    int s = FFunc::__RandomPlusMinus();
    ASSERT_TRUE(s == 1 || s == -1);
    (s == 1 ? plus : minus)++;
  }
  EXPECT_GT(plus, 0);
  EXPECT_GT(minus, 0);
}

TEST_F(FFuncEngineTest, MissingSpriteIsNone) {
  EXPECT_EQ(FFunc::__LoadSprite("Textures/UI/no_such_sprite"), nullptr);
  EXPECT_EQ(FFunc::__LoadSprite("../outside"), nullptr);
}

}  // namespace
