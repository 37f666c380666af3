#include "flow/EnterRoom.h"

#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

BH_COMPONENT(EnterRoom) { r.Field("_SceneName", &EnterRoom::_SceneName).Field("_State", &EnterRoom::_State); }

void EnterRoom::OnTriggerEnter(bh::Collider& other) {
  if (!other.gameObject()->CompareTag("Player") || _State != kReady) return;
  // A room whose scene is not built yet stays closed rather than leaving the
  // player behind a loading screen that never ends.
  if (!engine().resources().Exists(_SceneName, "scenes/", ".scene.json")) {
    bh::Log::Error("EnterRoom \"" + gameObject()->name() + "\": scene \"" + _SceneName + "\" does not exist");
    return;
  }
  _State = kActing;
  _LoadScene(_SceneName);
}

void EnterRoom::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
