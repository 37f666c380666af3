#pragma once
// A headless match for item tests: state (text tables, loader), bus, floor,
// the real player with its controls, and helpers to place item templates.
#include <string>

#include "game/player/PlayerTestSupport.h"
#include "items/Objects.h"
#include "messages/Message.h"
#include "state/StaticS.h"

namespace bh::test {

class ItemsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    World();
    Build({{"name", "State"}, {"components", {{{"type", "StaticS"}}}}});
    player = Player();
    Frames(1);
  }
  // An instance of "Objects/KEY" at a position, started.
  GameObject* Place(const std::string& key, vec3 pos) {
    GameObject* o = engine->Instantiate("Objects/" + key, pos);
    Frames(1);
    return o;
  }
  template <class T> T* PlaceItem(const std::string& key, vec3 pos) {
    GameObject* o = Place(key, pos);
    return o ? o->GetComponent<T>() : nullptr;
  }
  int Count(const std::string& key) {
    const BackPacks* r = Objects::FindRecord(key);
    return r ? r->_Count : -1;
  }
  void Give(const std::string& key, int n) { Objects::AddToRecord(key, n); }
  // Popups on screen now.
  int Popups() { return static_cast<int>(engine->FindObjectsOfType<Message>().size()); }
  FPSController* player = nullptr;
};

}  // namespace bh::test
