// The train mode played by the real binary from a fresh save folder.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "PlayBinary.h"
#include "characters/Brumbo.h"
#include "platform/core/Engine.h"

namespace bh::test {
namespace {

std::string Script(const std::string& name) { return std::string(TRAIN_SCRIPTS) + "/" + name; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The shots of a player who knows where the beast waits: after each retreat it
// stands for the pause between attacks at the patrol point nearest to the player,
// and every fifth of its health shot away sends it there again at once. The
// player rides at the front rail of the car, so its z is the train's plus a
// constant; before each shot the view is turned onto the beast.
class Marksman {
 public:
  explicit Marksman(const Brumbo& beast) : beast_(beast) {}

  // Shots from `firstShot` (seconds after the scene loaded) at `firstPoint`, as
  // script lines that follow a script ending at `scriptEnd` seconds.
  std::string Shots(vec3 firstPoint, double firstShot, double scriptEnd) {
    std::ostringstream out;
    double at = scriptEnd;
    auto line = [&](double t, const std::string& ev) {
      // Just under whole frames, so each event lands in its own frame.
      out << std::max(0.0, t - at - 1e-4) << " " << ev << "\n";
      at = t;
    };
    vec3 point = firstPoint;
    float yaw = 0;
    int health = 100, checkpoint = 100, magazine = kMagazine, rounds = kRounds, extra = kShotsPastTheWin;
    double reloadedAt = -1;
    for (int shot = 0; shot < kMaxShots && extra > 0; ++shot) {
      const double move = firstShot + shot * kShotPeriod, fire = move + kAimFrames / kFps;
      const float want = glm::degrees(std::atan2(point.x, point.z - PlayerZ(fire)));
      const float turn = std::remainder(want - yaw, 360.0f);
      yaw += turn;
      line(move, "mouse move by " + std::to_string(turn / kDegreesAPixel) + " 0");
      line(fire, "mouse down");
      line(fire + 1 / kFps, "mouse up");
      if (health <= 0) --extra;  // a few more in case the count ran ahead of the game
      // The reload ends after the frame's shooting: the shot in that frame finds it empty.
      if (rounds <= 0 || magazine <= 0 || fire <= reloadedAt + 1.5 / kFps) continue;
      --magazine, --rounds, health -= kRifleDamage;
      if (magazine == 0) reloadedAt = fire + kReload, magazine = std::min(kMagazine, rounds);
      if (checkpoint - beast_.ReactionStep() < health) continue;
      checkpoint = health;
      point = beast_.NearestPoint(vec3(0, kPlayerY, PlayerZ(fire)));
    }
    return out.str();
  }

 private:
  static float PlayerZ(double t) { return static_cast<float>(kTrainSpeed * t + kFrontOfTheCar); }
  static constexpr double kFps = 60, kAimFrames = 6, kShotPeriod = 9 / kFps, kReload = 2.4;
  static constexpr double kTrainSpeed = 6, kFrontOfTheCar = 6.48;
  static constexpr float kPlayerY = 0.92f, kDegreesAPixel = 0.3f;
  static constexpr int kMagazine = 25, kRounds = 60, kRifleDamage = 3, kMaxShots = 90, kShotsPastTheWin = 12;
  const Brumbo& beast_;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class TrainEndToEnd : public EngineTest {};

TEST_F(TrainEndToEnd, FromTheLobbyRoomToGameOverWithoutFightingBack) {
  auto save = FreshDir("e2e_train_lose");
  // A fixed seed: with some seeds a lobby character stands in the walk to the west room.
  // Left alone the beast takes a life about every 40 s.
  Outcome r = PlayScript(BLUEHUNT_EXE, Script("lose.txt"), save, 260, "--seed 7");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output),
            (std::vector<std::string>{"Policy", "Main", "Lobby", "GameBrumbo", "GameOver", "Main"}))
      << r.output;
  EXPECT_EQ(Count(r.output, "the monster reached a wagon"), 3) << r.output;
  std::string dump = Dump(BLUEHUNT_EXE, save);
  EXPECT_NE(dump.find("_LevelPlayer\tint\t0"), std::string::npos) << dump;
}

// Plays `text` from a fresh save, then back from the win screen to the menu;
// checks the run ended through "Win" and the level the save holds.
Outcome PlayToWin(const std::string& name, std::string text, int seconds) {
  text += "0 wait-scene Win\n6 click OkButton\n0 wait-scene Main\n1 quit\n";
  const std::string path = (FreshDir("e2e_train_" + name + "_script") / (name + ".txt")).string();
  std::ofstream(path) << text;
  auto save = FreshDir("e2e_train_" + name);
  Outcome r = PlayScript(BLUEHUNT_EXE, path, save, seconds, "--seed 7");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output), (std::vector<std::string>{"Policy", "Main", "Lobby", "GameBrumbo", "Win", "Main"}))
      << r.output;
  std::string dump = Dump(BLUEHUNT_EXE, save);
  EXPECT_NE(dump.find("_LevelPlayer\tint\t1"), std::string::npos) << dump;
  return r;
}

// A player at the front of the last car who does not aim: turning half round
// before every shot, a round every 1.5 s down the rails behind and ahead. The
// beast closes in along the rails, so some of them hit; each fifth of its health
// shot away sends it off, and the train reaches the station with it alive.
TEST_F(TrainEndToEnd, FendsTheMonsterOffAndRidesPastTheFinishToWin) {
  std::string text = ReadText(Script("fight_start.txt"));
  for (int shot = 0; shot < 120; ++shot)  // half a turn is 600 pixels at 0.3 degrees a pixel
    text += (shot == 0 ? "20" : "1.38333") + std::string(" mouse move by 600 0\n0.1 mouse down\n0.01667 mouse up\n");
  Outcome r = PlayToWin("ride", text, 320);
  EXPECT_NE(r.output.find("the player rode past z 1200"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("the monster is shot down"), std::string::npos) << r.output;
  EXPECT_GE(Count(r.output, "the monster is driven off"), 1) << r.output;
  EXPECT_LT(Count(r.output, "the monster reached a wagon"), 3) << r.output;
}

// The beast first falls 150 units behind and comes back beside the track; from
// then on the rifle keeps it at its waiting place until it is shot down.
TEST_F(TrainEndToEnd, ShootsTheMonsterDownFromTheTrainAndWins) {
  engine->settings().Set("probe_address", "");
  ASSERT_TRUE(engine->LoadSceneNow("GameBrumbo"));
  Seconds(Brumbo::kStartDelay + 0.5);
  Brumbo* beast = engine->FindObjectOfType<Brumbo>();
  ASSERT_NE(beast, nullptr);
  ASSERT_FALSE(beast->_pointsGo.empty());
  // It comes back when the train is about 55 units along.
  const vec3 first = beast->NearestPoint(vec3(0, 0.92f, 55));
  std::string text = ReadText(Script("fight_start.txt"));
  text += Marksman(*beast).Shots(first, 8.7, 4.45);
  Outcome r = PlayToWin("fight", text, 120);
  EXPECT_NE(r.output.find("the monster is shot down"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace bh::test
