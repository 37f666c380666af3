// Plays the game as a new player would, from a fresh save folder, through the
// real binary and an input script; then reads the save file back.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "EngineFixture.h"

namespace bh::test {
namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome Shell(const std::string& cmd) {
  Outcome r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

Outcome Play(const std::string& script, const std::filesystem::path& save) {
  // Offline on every machine: no probe page, so no ad covers the run.
  return Shell(std::string(BLUEHUNT_EXE) + " --headless --seconds 200 --language English --set probe_address= " +
               "--save-dir " + save.string() + " --input-script " + HUNT_SCRIPTS + "/" + script);
}

// The scenes in the order they were loaded, a reload of the same scene counted once.
std::vector<std::string> Scenes(const std::string& log) {
  std::vector<std::string> out;
  const std::string mark = "Scene \"";
  for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    size_t end = log.find('"', at + mark.size());
    std::string rest = log.substr(end, 9);
    if (rest != "\" loaded\n" && rest.rfind("\" loaded", 0) != 0) continue;
    std::string name = log.substr(at + mark.size(), end - at - mark.size());
    if (out.empty() || out.back() != name) out.push_back(name);
  }
  return out;
}

std::string Dump(const std::filesystem::path& save) {
  return Shell(std::string(BLUEHUNT_EXE) + " save dump --save-dir " + save.string()).output;
}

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
