// Plays the game as a new player would, from a fresh save folder, through the
// real binary and an input script; then reads the save file back.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PlayBinary.h"

namespace bh::test {
namespace {

Outcome Play(const std::string& script, const std::filesystem::path& save) {
  return PlayScript(BLUEHUNT_EXE, std::string(HUNT_SCRIPTS) + "/" + script, save);
}

std::string Dump(const std::filesystem::path& save) { return bh::test::Dump(BLUEHUNT_EXE, save); }

TEST(EndToEnd, CaughtUntilGameOverThenMainMenu) {
  auto save = FreshDir("e2e_lose");
  Outcome r = Play("lose.txt", save);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output),
            (std::vector<std::string>{"Policy", "Main", "Lobby", "Game", "GameOver", "Main"}))
      << r.output;
  std::string dump = Dump(save);
  EXPECT_NE(dump.find("_Policy\tint\t0"), std::string::npos) << dump;
  EXPECT_NE(dump.find("_LevelPlayer\tint\t0"), std::string::npos) << dump;
}

TEST(EndToEnd, WalksToTheExitAndWins) {
  auto save = FreshDir("e2e_win");
  Outcome r = Play("win.txt", save);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output), (std::vector<std::string>{"Policy", "Main", "Lobby", "Game", "Win", "Main"}))
      << r.output;
  std::string dump = Dump(save);
  EXPECT_NE(dump.find("_LevelPlayer\tint\t1"), std::string::npos) << dump;
  // The exit's key, found in the west room, is kept.
  EXPECT_NE(dump.find("_BackPack\ttext\t\"key_yellow:1;\""), std::string::npos) << dump;
}

TEST(EndToEnd, GamepadOnlyFromConsentToTheLobby) {
  auto save = FreshDir("e2e_pad");
  Outcome r = Play("pad.txt", save);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output), (std::vector<std::string>{"Policy", "Main", "Lobby"})) << r.output;
  EXPECT_NE(Dump(save).find("_Policy\tint\t0"), std::string::npos) << "the focus reached Yes";
}

// The monster mode's level from a new save: it loads, the thieves run, the
// attack is thrown and its cooldown runs, with nothing logged as an error.
TEST(EndToEnd, MonsterLevelPlaysItsAttack) {
  auto save = FreshDir("e2e_monster");
  Outcome r = Play("monster.txt", save);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output), (std::vector<std::string>{"Policy", "Main", "Lobby", "GameMonster"})) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace bh::test
