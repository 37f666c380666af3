#pragma once
// A headless match with the real player, controls and bubble templates, for
// dialogs: records every speech bubble as it appears.
#include <algorithm>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "messages/Dialogs.h"
#include "messages/Message.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "text/TextTables.h"
#include "text/Translate.h"

namespace bh::test {

class DialogTest : public PlayerTest {
 protected:
  struct Bubble {
    double at;
    bool left;
    std::string text;
  };

  void SetUp() override {
    PlayerTest::SetUp();
    World();
    engine->Build({{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}}, nullptr, "test");
    StaticS::_Canvas = engine->Find("Canvas");
    Translate::_Translate = TextTables::Empty();
    Translate::_TranslateLoad();
    player = Player();
    sink = Log::AddSink([this](Log::Level, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    Log::RemoveSink(sink);
    PlayerTest::TearDown();
  }

  // A dialog object of type T with its camera and player spots.
  template <class T>
  T* Dialog(const std::string& name = "Dialog") {
    GameObject* o = engine->CreateGameObject(name);
    auto* d = o->AddComponent<T>();
    GameObject* cam = engine->CreateGameObject(name + "Camera");
    cam->transform()->SetPosition({4, 1.7f, 1});
    GameObject* spot = engine->CreateGameObject(name + "Spot");
    spot->transform()->SetPosition({1, 0.05f, 2});
    spot->transform()->SetRotation(AngleAxisDeg(90, kUp));
    d->_CameraPosition = cam;
    d->_PlayerPosition = spot;
    return d;
  }
  Collider& PlayerCollider() { return *player->GetComponent<CharacterController>(); }

  // Steps frame by frame, noting each bubble in the frame it appears.
  void Run(double seconds) {
    const int n = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < n; ++i) {
      Frames(1);
      for (Message* m : engine->FindObjectsOfType<Message>()) {
        if (std::any_of(seen.begin(), seen.end(), [m](const Ref<Message>& r) { return r.Get() == m; })) continue;
        seen.emplace_back(m);
        // Its label takes the shared slot when it starts, the frame after.
        bubbles.push_back({engine->time().time, m->gameObject()->name() == "DialogLeft", Message::_SendText});
        lifetimes.push_back(m->_TimeLeft);
      }
    }
  }
  bool Frozen() const {
    auto* controls = CanvasControll::instance.Get();
    return !player->_Looking && !player->GetComponent<CharacterController>()->enabled() && controls &&
           !controls->gameObject()->activeSelf();
  }
  bool Released() const {
    auto* controls = CanvasControll::instance.Get();
    return player->_Looking && player->GetComponent<CharacterController>()->enabled() && controls &&
           controls->gameObject()->activeSelf();
  }

  FPSController* player = nullptr;
  std::vector<Bubble> bubbles;
  std::vector<float> lifetimes;
  std::vector<Ref<Message>> seen;
  std::vector<std::string> log;
  int sink = 0;
};

}  // namespace bh::test
