// Frame cost of physics + navigation in the demo scene, and its bake time.
//   bench_physics --benchmark_filter=. (headless, no window)
#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/CharacterController.h"

namespace bh {
namespace {

// The player walks in circles while 30 agents cross the floor and back.
struct Walker : Component {
  float t = 0;
  // The heading turns one radian per second at 4 units per second, so the walk is a circle of
  // radius 4 with a lap of about 6.28 s. The downward part is a constant speed that doesn't build
  // up, and scaling by deltaTime turns both into this frame's displacement.
  void Update() override {
    t += gameObject()->engine().time().deltaTime;
    auto* cc = GetComponent<CharacterController>();
    const vec3 dir(std::cos(t), 0, std::sin(t));
    cc->Move((dir * 4.0f + vec3(0, -6.81f, 0)) * gameObject()->engine().time().deltaTime);
  }
};

struct Shuttle : Component {
  vec3 a{0}, b{0};
  bool toB = true;
  void Update() override {
    auto* agent = GetComponent<NavMeshAgent>();
    const vec3 goal = toB ? b : a;
    const vec3 p = transform()->position();
    // Height is left out of the distance, so an agent standing above or below its goal still
    // arrives once it is within 0.5 on the floor plane.
    if (glm::distance(vec2(p.x, p.z), vec2(goal.x, goal.z)) < 0.5f || !agent->hasPath()) {
      // Only an agent that has a path turns round. Without one, as on the first frame, the same
      // goal is requested again, so a failed request is retried instead of flipping the direction
      // each frame.
      if (agent->hasPath()) toB = !toB;
      agent->SetDestination(toB ? b : a);
    }
  }
};

std::unique_ptr<Engine> DemoEngine(bool cache) {
  auto e = test::MakeEngine(cache ? "bench_cached" : "bench");
  e->LoadSceneNow("PhysicsDemo");
  return e;
}

void PopulateDemo(Engine& e) {
  GameObject* player = e.CreateGameObject("Player");
  player->transform()->SetPosition(vec3(5, 0, 0));
  player->AddComponent<CharacterController>()->center = vec3(0, 1, 0);
  player->AddComponent<Walker>();
  for (int i = 0; i < 30; ++i) {
    GameObject* g = e.CreateGameObject("Bot" + std::to_string(i));
    // Starts run from z = -27 (i = 0) to 16.5 (i = 29). Negating z for the far end makes the
    // straight lines all cross at the origin, which brings the agents close together midway.
    const float z = -27 + i * 1.5f;
    g->transform()->SetPosition(vec3(-27, 0, z));
    g->AddComponent<NavMeshAgent>();
    auto* s = g->AddComponent<Shuttle>();
    s->a = vec3(-27, 0, z);
    s->b = vec3(27, 0, -z);
  }
}

void BM_PhysicsAndNavFrame(benchmark::State& state) {
  auto e = DemoEngine(false);
  PopulateDemo(*e);
  for (int i = 0; i < 60; ++i) e->Step(1.0f / 60);  // paths found, everyone walking
  for (auto _ : state) e->Step(1.0f / 60);
  // Time per iteration is the cost of one whole headless frame.
  float moving = 0;
  // Counts agents faster than 1 unit per second after the last frame, to show that the timed
  // frames had walking agents in them.
  for (auto* a : e->FindObjectsOfType<NavMeshAgent>()) moving += glm::length(a->velocity()) > 1 ? 1 : 0;
  state.counters["agents_moving"] = moving;
}
BENCHMARK(BM_PhysicsAndNavFrame)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBake(benchmark::State& state) {
  auto e = DemoEngine(false);
  auto* nav = e->GetSystem<NavSystem>();
  // Works on a copy, so turning the cache off here leaves the system's own settings unchanged.
  NavBuildSettings s = nav->settings();
  s.cache = false;
  for (auto _ : state) benchmark::DoNotOptimize(nav->Build(s));
}
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond);

void BM_NavMeshFromCache(benchmark::State& state) {
  auto e = DemoEngine(true);
  auto* nav = e->GetSystem<NavSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(nav->Build(nav->settings()));
  state.counters["from_cache"] = nav->lastBuildFromCache();
}
BENCHMARK(BM_NavMeshFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh

BENCHMARK_MAIN();
