#pragma once
// Plays the monster mode's level as a player at the keys would: W to walk,
// the mouse to turn, R to throw the attack. It walks the navigation mesh to
// the nearest thief it can catch (a hidden or collecting one, or a runner
// resting in a room, approached no nearer than the distance that scares it),
// faces where the thief will be when the cube arrives and throws once the
// cooldown has run out; runners on the move are left until they rest again.
#include <map>
#include <vector>

#include "ScriptRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

class FPSController;

namespace bh::test {

class MonsterAutopilot {
 public:
  explicit MonsterAutopilot(ScriptRecorder& rec, Engine& engine) : rec_(rec), engine_(engine) {}
  // Frame by frame until the level changes scene or `seconds` have passed;
  // true when it changed to "Win".
  bool Play(double seconds);
  int throws() const { return throws_; }
  double played() const { return played_; }

  // The attack cube flies this fast and this long from the player (its template).
  static constexpr float kCubeSpeed = 14, kCubeReach = 9.0f;
  // Runners resting in a room flee from a player nearer than 8 units.
  static constexpr float kRunnerStandOff = 8.8f, kStandOff = 4.5f;

 private:
  struct Thief {
    GameObject* object;
    vec3 position, velocity;
    bool runner, resting;
  };
  void Decide(FPSController& player);
  const Thief* ChooseTarget(vec3 from);
  void WalkTo(FPSController& player, vec3 goal);
  void Face(FPSController& player, vec3 at);
  // Degrees from the body's actual heading to `at`.
  static float HeadingError(const FPSController& player, vec3 at);
  bool CooldownOver() const;
  void Hold(bool w);
  void Track();

  ScriptRecorder& rec_;
  Engine& engine_;
  std::map<GameObject*, vec3> last_;
  std::vector<Thief> thieves_;
  bool walking_ = false;
  int throwFrames_ = 0;  // frames left of watching a thrown cube
  int unstick_ = 0;      // frames left of a side step
  int stuckFrames_ = 0;
  vec3 stuckFrom_{0};
  int throws_ = 0;
  // A thief chased too long without a catch (out of reach behind something)
  // is left for a while, so one bad spot cannot hold up the whole match.
  GameObject* target_ = nullptr;
  long long targetSince_ = 0;
  std::map<GameObject*, long long> leftUntil_;
  double played_ = 0;
};

}  // namespace bh::test
