// Lookups by type read an index kept up to date as components come and go;
// they must answer exactly what a scan of every object would.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace bh::test {
namespace {

struct Part : Component {
  int id = 0;
};
struct Wheel : Part {};
struct Seat : Part {};
struct Other : Component {};

// What the engine answered before the index: every object in order, each one's components in order.
std::vector<Part*> Scan(Engine& e, bool includeInactive) {
  std::vector<Part*> out;
  for (auto& o : e.objects()) {
    if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (Part* p : o->GetComponents<Part>()) out.push_back(p);
  }
  return out;
}

class FindByType : public EngineTest {
 protected:
  template <class T> T* Add(GameObject* g, int id) {
    T* p = g->AddComponent<T>();
    p->id = id;
    return p;
  }
  void ExpectSameAsScan() {
    for (bool inactive : {false, true}) {
      auto want = Scan(*engine, inactive);
      EXPECT_EQ(engine->FindObjectsOfType<Part>(inactive), want) << "inactive " << inactive;
      EXPECT_EQ(engine->FindObjectOfType<Part>(inactive), want.empty() ? nullptr : want.front());
    }
  }
};

TEST_F(FindByType, SubtypesMergeInObjectThenComponentOrder) {
  GameObject* a = engine->CreateGameObject("a");
  GameObject* b = engine->CreateGameObject("b");
  Add<Wheel>(b, 1);
  EXPECT_EQ(engine->FindObjectsOfType<Part>().size(), 1u);  // the query now exists; Seat comes later
  Add<Seat>(a, 2);
  Add<Wheel>(a, 3);
  a->AddComponent<Other>();
  Add<Part>(b, 4);
  ExpectSameAsScan();
  std::vector<int> ids;
  for (Part* p : engine->FindObjectsOfType<Part>()) ids.push_back(p->id);
  EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(engine->FindObjectsOfType<Seat>().size(), 1u);
  EXPECT_EQ(engine->FindObjectOfType<Wheel>()->id, 3);
}

TEST_F(FindByType, FollowsActivationDestroyAndReadding) {
  GameObject* a = engine->CreateGameObject("a");
  GameObject* child = engine->CreateGameObject("child", a->transform());
  GameObject* c = engine->CreateGameObject("c");
  Seat* s = Add<Seat>(a, 1);
  Add<Wheel>(child, 2);
  Add<Wheel>(c, 3);
  ExpectSameAsScan();
  a->SetActive(false);  // takes the child with it
  ExpectSameAsScan();
  a->SetActive(true);
  engine->Destroy(s);  // a component on its way out is no longer found
  ExpectSameAsScan();
  Frames(1);
  ExpectSameAsScan();
  engine->Destroy(c);
  ExpectSameAsScan();
  Frames(1);
  ExpectSameAsScan();
  // The Seat type's list is empty now; a new one is found again.
  Add<Seat>(child, 4);
  ExpectSameAsScan();
  EXPECT_EQ(engine->FindObjectOfType<Seat>()->id, 4);
  engine->LoadSceneNow("Empty");
  EXPECT_TRUE(engine->FindObjectsOfType<Part>(true).empty());
}

}  // namespace
}  // namespace bh::test
