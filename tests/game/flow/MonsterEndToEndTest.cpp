// The monster mode played through the real binary from a fresh save folder:
// consent, menu, lobby, the walk into the purple room, every thief caught,
// "Win", level 1 saved. The thieves flee and hide, so no fixed script could
// corner them for long: the match is first played in a headless engine here
// (same seed, same fixed steps, same content) by a player that only presses
// keys and moves the mouse, and the binary then replays exactly those inputs.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "MonsterAutopilot.h"
#include "ScriptRecorder.h"
#include "flow/LoadZarvoImMonster.h"
#include "game/hunt/PlayBinary.h"
#include "platform/core/InputScript.h"
#include "platform/core/SharedState.h"
#include "state/StartOptions.h"
#include "state/StaticS.h"

namespace bh::test {
namespace {

constexpr int kSeed = 1;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Plays the lobby script and then the match in this process, as the binary
// will with --headless --seed 1 --language English; returns the whole script.
std::string PlanTheMatch(int& thieves, int& throws, double& seconds) {
  const std::string lobby = ReadText(std::string(FLOW_SCRIPTS) + "/monster_lobby.txt");
  EngineConfig cfg;
  cfg.resourcesDir = ResourcesDir();
  cfg.saveDir = FreshDir("monster_plan");
  cfg.settings.LoadFile(cfg.resourcesDir / "settings.json");
  cfg.settings.Set("probe_address", "");
  cfg.headless = cfg.options.headless = true;
  cfg.options.language = "English";
  cfg.options.seed = cfg.seed = kSeed;
  auto engine = std::make_unique<Engine>(std::move(cfg));
  StartOptions::Apply(*engine);
  std::string error;
  auto script = InputScript::Parse(lobby, error);
  EXPECT_TRUE(script) << error;
  if (!script) return "";
  auto lobbyScript = std::make_unique<InputScript>(std::move(*script));
  const InputScript* walk = lobbyScript.get();
  engine->SetInputScript(std::move(lobbyScript));
  EXPECT_TRUE(engine->LoadSceneNow("Policy"));
  // Until the script's last line (the wait for the level) has fired.
  for (int f = 0; f < 90 * 60 && !walk->finished(); ++f) engine->Step(kDt);
  EXPECT_EQ(engine->sceneName(), "GameMonster") << "the walk from the lobby did not reach the room";
  ScriptRecorder rec(*engine, kDt);
  rec.Append(lobby);
  rec.MarkFired();
  MonsterAutopilot pilot(rec, *engine);
  const bool won = pilot.Play(300);
  thieves = static_cast<int>(LoadZarvoImMonster::_Bots.size());
  throws = pilot.throws();
  seconds = pilot.played();
  EXPECT_TRUE(won) << "the planned match did not end in \"Win\" (" << throws << " throws)";
  rec.Append("0 wait-scene Win\n6 click OkButton\n0 wait-scene Main\n1 quit\n");
  return rec.text();
}

TEST(MonsterEndToEnd, FromTheLobbyEveryThiefCaughtThenWin) {
  int thieves = 0, throws = 0;
  double seconds = 0;
  const std::string script = PlanTheMatch(thieves, throws, seconds);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(thieves, 10);
  SharedState::ResetAll();

  auto save = FreshDir("e2e_monster_win");
  const auto scriptFile = FreshDir("e2e_monster_script") / "match.txt";
  std::ofstream(scriptFile) << script;
  Outcome r = PlayScript(BLUEHUNT_EXE, scriptFile.string(), save, 400, "--seed " + std::to_string(kSeed));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output), (std::vector<std::string>{"Policy", "Main", "Lobby", "GameMonster", "Win", "Main"}))
      << r.output << "\n--- script ---\n" << script;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  std::string dump = Dump(BLUEHUNT_EXE, save);
  EXPECT_NE(dump.find("_LevelPlayer\tint\t1"), std::string::npos) << dump;
  std::printf("monster match: %d thieves caught with %d throws in %.1f s, a script of %zu bytes\n", thieves, throws,
              seconds, script.size());
}

}  // namespace
}  // namespace bh::test
