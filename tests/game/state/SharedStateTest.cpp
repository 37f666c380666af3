// Process-wide fields go back to their program-start values between tests.
#include <gtest/gtest.h>

#include "ads/ADSNolli.h"
#include "flow/CanvasSetup.h"
#include "flow/Policy.h"
#include "platform/core/SharedState.h"
#include "player/MySkin.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

namespace bh::test {
namespace {

void ChangeEverything() {
  StaticS::_Money = 500;
  StaticS::_LevelPlayer = 7;
  StaticS::_BackPack.push_back({"key_blue", 1});
  StaticS::_StatePlayer = "dead";
  StaticS::_Device = "desktop";
  MySkin::_PrefabPlayer = "Skins/Players/3";
  Policy::_Policy = 1;
  ADSNolli::_StateInternet = true;
  ADSNolli::RewardNumber = 3;
  TranslateTex::_TranslateTex.assign(101, "x");
  CanvasSetup::_hideFirstPersonView = true;
}

void ExpectProgramStart() {
  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_EQ(StaticS::_LevelPlayer, 0);
  EXPECT_TRUE(StaticS::_BackPack.empty());
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
  EXPECT_EQ(StaticS::_Device, "mobile");
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
  EXPECT_EQ(Policy::_Policy, -1);
  EXPECT_FALSE(ADSNolli::_StateInternet);
  EXPECT_EQ(ADSNolli::RewardNumber, 0);
  EXPECT_TRUE(TranslateTex::_TranslateTex.empty());
  EXPECT_FALSE(CanvasSetup::_hideFirstPersonView);
}

TEST(SharedState, ResetAllPutsEveryFieldBackToProgramStart) {
  ChangeEverything();
  SharedState::ResetAll();
  ExpectProgramStart();
}

// Run as one binary (not one process a test, as ctest does) the second test
// sees what the first one left behind, unless the test main reset it.
TEST(SharedState, AFieldChangedInOneTest) {
  ChangeEverything();
  EXPECT_EQ(StaticS::_Money, 500);
}

TEST(SharedState, IsBackAtItsStartValueInTheNext) { ExpectProgramStart(); }

}  // namespace
}  // namespace bh::test
