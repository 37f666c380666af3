/*
 * Steps a headless level at a fixed 1/60 s and tallies what its monsters do. The constructor
 * loads, fills and settles the level, leaving a message in error_ if it can't. Callers must check
 * that before Frame(), which uses player_ and bots_[0] unchecked. Each Frame() steps the engine,
 * counts states, then moves the player for the next step.
 */
#include "HuntRun.h"

#include "EngineFixture.h"
#include "characters/BlueMonster.h"
#include "characters/ClassPoints0.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

HuntRun::HuntRun(const std::string& name, int bots) : engine_(bh::test::MakeEngine(name)) {
  StaticS::_GameMode = 1;
  engine_->LoadSceneNow("Game");
  for (int i = 0; i < 10; ++i) engine_->Step(1.0f / 60);
  player_ = StaticS::_FPSController.Get();
  bots_ = engine_->FindObjectsOfType<BlueMonster>();
  if (!player_ || bots_.empty()) {
    error_ = "no monster or player in Game";
    return;
  }
  if (bots > 1) Fill(bots);
  if (!error_.empty()) return;
  player_->_SetPosition(bh::vec3(0, 0, 20));
  if (bots <= 1) return;
  // Past the monsters' start-up wait for their patrol points.
  for (int i = 0; i < 6 * 60; ++i) {
    // Stepped directly rather than through Frame(), so these 360 steps leave the counters at zero
    // and the player is not moved away.
    engine_->Step(1.0f / 60);
    StaticS::_Lifes = 3;
  }
}

void HuntRun::Fill(int bots) {
  std::vector<bh::vec3> points;
  for (ClassPoints0* p : engine_->FindObjectsOfType<ClassPoints0>()) points.push_back(p->transform()->position());
  if (points.empty()) {
    error_ = "no patrol points in Game";
    return;
  }
  for (int i = int(bots_.size()); i < bots; ++i) {
    // Offsets cycle through a 3x3 grid one unit apart, so monsters sharing a point don't stack: i
    // = 7 gives (0, 0, 1).
    const bh::vec3 ring(float(i % 3) - 1, 0, float(i / 3 % 3) - 1);
    engine_->Instantiate("Bots/Enemy/BlueMonster", points[i % points.size()] + ring, bh::quat(1, 0, 0, 0));
  }
  // Searched again because bots_ still holds only the level's own monsters.
  bots_ = engine_->FindObjectsOfType<BlueMonster>();
  if (int(bots_.size()) != bots) error_ = "the monster template did not instantiate";
}

void HuntRun::Frame() {
  engine_->Step(1.0f / 60);
  StaticS::_Lifes = 3;
  for (BlueMonster* m : bots_) {
    chasing_ += m->_State == BlueMonster::kChasing;
    walking_ += m->_State == BlueMonster::kWalking;
  }
  // The divisor for state shares: 30 monsters over 600 frames add 18000.
  monsterFrames_ += static_cast<long long>(bots_.size());
  KeepAhead();
}

// Back to the hall corner farther from the nearest monster once it comes close.
void HuntRun::KeepAhead() {
  const bh::vec3 pp = player_->transform()->position();
  BlueMonster* nearest = bots_[0];
  for (BlueMonster* m : bots_)
    if (glm::distance(m->transform()->position(), pp) < glm::distance(nearest->transform()->position(), pp))
      nearest = m;
  const bh::vec3 mp = nearest->transform()->position();
  if (glm::distance(mp, pp) > 8) return;
  const bh::vec3 a(-11, 0, 21), b(11, 0, 39);
  // A monster at (-11, 0, 21) is 0 from a and about 28.4 from b, so the player goes to b; a tie
  // also picks b.
  player_->_SetPosition(glm::distance(mp, a) > glm::distance(mp, b) ? a : b);
}

double HuntRun::PositionChecksum() const {
  double sum = 0;
  // Unequal weights make swapped coordinates show: (1, 0, 0) adds 1, (0, 0, 1) adds 3.
  auto add = [&sum](const bh::vec3& p) { sum += double(p.x) + 2.0 * double(p.y) + 3.0 * double(p.z); };
  for (BlueMonster* m : bots_) add(m->transform()->position());
  add(player_->transform()->position());
  return sum;
}
