// The per-scene event bus.
#include <any>
#include <vector>

#include "StateFixture.h"

namespace bh::test {
namespace {

// Every Ear writes here, so the order of calls across listeners can be compared. It outlives a
// single test and is cleared in SetUp.
std::vector<std::string> calls;

class Ear : public Component {
 public:
  std::string tag;
  void On(const std::any&) { calls.push_back(tag); }
  // Writes one mark before and one after raising the second event, so anything its listeners log
  // in between shows up as nested.
  void Relay(const std::any&) {
    calls.push_back(tag + ">");
    EventManager::TriggerEvent("changeMySkinOther");
    calls.push_back(tag + "<");
  }
};

class EventManagerTest : public StateTest {
 protected:
  // The base class sets up first, because the engine is needed here. The scene is loaded before
  // the bus is created, since loading a scene removes the bus of the previous one.
  void SetUp() override {
    StateTest::SetUp();
    calls.clear();
    ASSERT_TRUE(engine->LoadSceneNow("Empty"));
    bus = engine->CreateGameObject("Bus")->AddComponent<EventManager>();
  }
  Ear* MakeEar(const std::string& tag) {
    Ear* e = engine->CreateGameObject(tag)->AddComponent<Ear>();
    e->tag = tag;
    return e;
  }
  EventManager* bus = nullptr;
};

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  EventManager::StartListening("changeMoney", b, &Ear::On);
  EventManager::StartListening("changeMoney", a, &Ear::On);
  EventManager::StartListening("changeMoney", b, &Ear::On);
  EventManager::TriggerEvent("changeMoney");
  // Subscription order decides, not creation order, and a repeated subscription is kept as a
  // second call.
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b"}));
  EXPECT_EQ(EventManager::instance(), bus);
}

TEST_F(EventManagerTest, RaisingWithoutListenersCallsNothingAndCreatesNoEntry) {
  EventManager::TriggerEvent("changeMoney");
  EventManager::TriggerEvent("FinalPointAction", 5);
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(bus->typedEventDictionary);
  // Raising an event must look its name up without inserting it, or unused names would pile up in
  // the table.
  EXPECT_EQ(bus->typedEventDictionary->count("changeMoney"), 0u);
}

TEST_F(EventManagerTest, NamesAreExact) {
  Ear* a = MakeEar("a");
  EventManager::StartListening("changeMoney", a, &Ear::On);
  // A different capital or a trailing space makes another event, so neither reaches the listener.
  EventManager::TriggerEvent("ChangeMoney");
  EventManager::TriggerEvent("changeMoney ");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, DestroyedListenersAreSkipped) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  EventManager::StartListening("changeLifes", a, &Ear::On);
  EventManager::StartListening("changeLifes", b, &Ear::On);
  engine->Destroy(a->gameObject());
  // The frame completes the destruction. The listener never unsubscribed, so the bus itself has to
  // pass over it.
  Frames(1);
  EventManager::TriggerEvent("changeLifes");
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventManagerTest, StopListeningRemovesOneSubscription) {
  Ear* a = MakeEar("a");
  EventManager::StartListening("updateBackPack", a, &Ear::On);
  EventManager::StartListening("updateBackPack", a, &Ear::On);
  EventManager::StopListening("updateBackPack", a, &Ear::On);
  EventManager::TriggerEvent("updateBackPack");
  // Two subscriptions minus one leaves one call; stopping does not clear every match.
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, ListenerRaisingAnotherEventRunsItsListenersFirst) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  EventManager::StartListening("changeMySkin", a, &Ear::Relay);
  EventManager::StartListening("changeMySkinOther", b, &Ear::On);
  EventManager::TriggerEvent("changeMySkin");
  // The inner event is run on the spot, not queued: b is called before the outer listener returns.
  EXPECT_EQ(calls, (std::vector<std::string>{"a>", "b", "a<"}));
}

TEST_F(EventManagerTest, FreeCallbacksRun) {
  int n = 0;
  EventManager::StartListening("ChangeBots", [&n](const std::any&) { ++n; });
  EventManager::TriggerEvent("ChangeBots", nullptr);
  EXPECT_EQ(n, 1);
}

TEST_F(EventManagerTest, NewSceneHasANewBusAndNoOldSubscriptions) {
  Ear* a = MakeEar("a");
  EventManager::StartListening("changeMoney", a, &Ear::On);
  // Loading takes the old listener with it, so its pointer is not used after this.
  ASSERT_TRUE(engine->LoadSceneNow("Empty"));
  EXPECT_FALSE(EventManager::eventManager) << "the old bus cleared itself";
  EventManager* fresh = engine->CreateGameObject("Bus2")->AddComponent<EventManager>();
  Ear* b = MakeEar("b");
  EventManager::StartListening("changeMoney", b, &Ear::On);
  EXPECT_EQ(EventManager::instance(), fresh);
  EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventManagerTest, WithoutBusEveryLookupLogsAndNothingHappens) {
  // Loading again drops the bus that SetUp created, and no new one takes its place.
  ASSERT_TRUE(engine->LoadSceneNow("Empty"));
  LogCapture log;
  Ear* a = MakeEar("a");
  EventManager::StopListening("changeMoney", a, &Ear::On);  // no bus known: no lookup
  EXPECT_EQ(log.Count(EventManager::kMissing), 0);
  EventManager::StartListening("changeMoney", a, &Ear::On);
  EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(EventManager::instance(), nullptr);
  // One message for each lookup: StartListening, TriggerEvent and the instance() call above.
  // StopListening returns before looking, so it adds none.
  EXPECT_EQ(log.Count(EventManager::kMissing), 3);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace bh::test
