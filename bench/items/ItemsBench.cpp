// The items' costs: a headless "Game" frame with every item kind in the level
// while the monster chases, and one shot (ray, damage, effects) of the panel.
#include <limits>
#include <string>

#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "characters/BlueMonster.h"
#include "items/CanvasShoot.h"
#include "items/ObjectsMoney.h"
#include "items/Objects.h"
#include "platform/render/Camera.h"
#include "player/FPSController.h"
#include "player/valueWeapon.h"
#include "state/StaticS.h"

namespace {

const char* kKinds[] = {"ammo_assaults", "ammo_pistols", "ammo_shotguns", "ammo_smgs", "axe", "box", "bread",
                        "bricks_block", "coin", "cube", "deagle", "drinkSmall", "famas", "flower_purpleA",
                        "glock_17", "hammer", "key_black", "key_blue", "key_green", "key_orange", "key_yellow",
                        "mp5", "mushroom", "sandwich01", "sawed_gun", "woods_block", "door", "lock_blue",
                        "stand_ammo", "money_target"};

std::unique_ptr<bh::Engine> Game(const char* name) {
  auto engine = bh::test::MakeEngine(name);
  StaticS::_GameMode = 1;
  engine->LoadSceneNow("Game");
  for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);
  return engine;
}

// Every kind once more, in a row along the hall's west side.
void PlaceEveryKind(bh::Engine& e) {
  float z = 20;
  for (const char* k : kKinds) {
    e.Instantiate(std::string("Objects/") + k, bh::vec3(-12.5f, 0, z));
    z += 0.7f;
  }
}

// Puts the player back in the hall corner farther from a monster that closes in.
void StayAhead(const BlueMonster& m, FPSController& p) {
  static const bh::vec3 corners[2] = {bh::vec3(-11, 0, 21), bh::vec3(11, 0, 39)};
  const bh::vec3 mp = m.transform()->position();
  if (glm::distance(mp, p.transform()->position()) >= 8) return;
  p._SetPosition(glm::distance(mp, corners[0]) > glm::distance(mp, corners[1]) ? corners[0] : corners[1]);
}

void BM_GameFrameEveryItemChase(benchmark::State& state) {
  auto engine = Game("bench_items_frame");
  PlaceEveryKind(*engine);
  FPSController* p = StaticS::_FPSController.Get();
  if (p) p->_SetPosition(bh::vec3(0, 0, 20));
  BlueMonster* m = p ? engine->FindObjectOfType<BlueMonster>() : nullptr;
  if (!m) return state.SkipWithError("no monster or player in Game");
  double chasing = 0;
  for (auto _ : state) {
    engine->Step(1.0f / 60);
    StaticS::_Lifes = 3;  // the hunt must not end mid-run
    StayAhead(*m, *p);
    if (m->_State == 2) chasing += 1;
  }
  state.counters["chasing"] = benchmark::Counter(chasing, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrameEveryItemChase)->Unit(benchmark::kMicrosecond)->MinTime(2);

// One trigger pull that hits a money target: the ray, the damage and the
// effects it starts. A frame runs every 64 shots so spawned sounds clear.
void BM_OneShot(benchmark::State& state) {
  auto engine = Game("bench_items_shot");
  FPSController* p = StaticS::_FPSController.Get();
  if (!p) {
    state.SkipWithError("no player");
    return;
  }
  Objects::AddToRecord("deagle", 1);
  Objects::AddToRecord("ammo_pistols", std::numeric_limits<int32_t>::max());
  bh::GameObject* gun = engine->Instantiate("Objects/deagle", bh::vec3(30, 0, 30));
  gun->GetComponent<Objects>()->_ActionInBackpack();
  bh::Camera* cam = p->_cameraR.Get();
  const bh::vec3 ahead = cam->transform()->position() + cam->transform()->forward() * 5.0f;
  bh::GameObject* target = engine->Instantiate("Objects/money_target", ahead - bh::vec3(0, 1.4f, 0));
  engine->Step(1.0f / 60);
  ObjectsMoney* money = target->GetComponent<ObjectsMoney>();
  CanvasShoot* panel = Objects::CurrentPanel();
  valueWeapon* w = p->_valueWeapon.Get();
  long long n = 0;
  for (auto _ : state) {
    money->_Lifes = std::numeric_limits<int32_t>::max();
    w->_magazinCountCurrent = 1000;
    panel->_shootCoolDown = -1e9f;
    panel->_Shoot();
    if (++n % 64 == 0) {
      state.PauseTiming();
      engine->Step(1.0f / 60);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_OneShot)->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
