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

// The hunt's runs fix the seed: the monster's rounds are drawn at random.
std::string Seed(int n) { return "--seed " + std::to_string(n); }

Outcome Play(const std::string& script, const std::filesystem::path& save, const std::string& extra = "",
             int seconds = 200) {
  return PlayScript(BLUEHUNT_EXE, std::string(HUNT_SCRIPTS) + "/" + script, save, seconds, extra);
}

std::string Dump(const std::filesystem::path& save) { return bh::test::Dump(BLUEHUNT_EXE, save); }

// A careless player stands about in the open hall without the key and is
// caught on every life, on Normal and on Hard, whatever the monster's rounds.
TEST(EndToEnd, CarelessIsCaughtUntilGameOverThenMainMenu) {
  for (const char* script : {"lose.txt", "lose_hard.txt"})
    for (int seed : {1, 2, 3}) {
      auto save = FreshDir(std::string("e2e_") + script + std::to_string(seed));
      Outcome r = Play(script, save, Seed(seed), 400);  // up to seven rounds of the script
      EXPECT_EQ(r.code, 0) << script << r.output;
      EXPECT_EQ(Scenes(r.output),
                (std::vector<std::string>{"Policy", "Main", "Lobby", "Game", "GameOver", "Main"}))
          << script << " seed " << seed << r.output;
      std::string dump = Dump(save);
      EXPECT_NE(dump.find("_Policy\tint\t0"), std::string::npos) << script << dump;
      EXPECT_NE(dump.find("_LevelPlayer\tint\t0"), std::string::npos) << script << dump;
    }
}

// On Normal by the way the level means: the key in the key room, the hall's
// north door, the lock, the exit. The script is blind to the monster, which
// sees it on some of its rounds; about a quarter of the seeds win
// (five of the first twenty when this was written), so a level, key, lock or
// exit that cannot be won fails here, while a change in the order of random
// draws elsewhere does not.
TEST(EndToEnd, TakesTheKeyOpensTheLockAndWins) {
  constexpr int kSeeds = 20;
  Outcome r;
  std::filesystem::path save;
  int seed = 1;
  for (; seed <= kSeeds; ++seed) {
    save = FreshDir("e2e_win" + std::to_string(seed));
    r = Play("win.txt", save, Seed(seed));
    if (Scenes(r.output) == std::vector<std::string>{"Policy", "Main", "Lobby", "Game", "Win", "Main"}) break;
  }
  ASSERT_LE(seed, kSeeds) << "no seed won; the last run:\n" << r.output;
  EXPECT_EQ(r.code, 0) << r.output;
  std::string dump = Dump(save);
  EXPECT_NE(dump.find("_LevelPlayer\tint\t1"), std::string::npos) << dump;
  // The exit's key, found in the key room, is kept.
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
