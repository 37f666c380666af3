#pragma once
// A headless level for the small bots: the hunt world (80 x 80 floor, the
// real player) and bots built from their class name with an agent and a model.
#include <string>
#include <nlohmann/json.hpp>

#include "game/hunt/HuntFixture.h"

namespace bh::test {

class BotTest : public HuntTest {
 protected:
  template <class T>
  T* Bot(const std::string& type, vec3 at, nlohmann::json fields = nlohmann::json::object(),
         nlohmann::json extra = nlohmann::json::array()) {
    fields["_Model"] = {{"ref", "m"}};
    if (!fields.contains("_ValueSpeed")) fields["_ValueSpeed"] = 6;
    nlohmann::json comps = {{{"type", "NavMeshAgent"}}, {{"type", type}, {"fields", fields}}};
    for (auto& e : extra) comps.push_back(e);
    GameObject* bot = Build({{"name", type},
                             {"position", {at.x, at.y, at.z}},
                             {"components", comps},
                             {"children", {{{"id", "m"}, {"name", "Model"},
                                            {"components", {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"model", "Models/Character"}}}},
                                                           {{"type", "Animator"}, {"fields", {{"controller", "Models/Character"}}}}}}}}}});
    return bot->GetComponent<T>();
  }
  GameObject* Marker(const std::string& type, vec3 at) {
    return Build({{"name", type}, {"position", {at.x, at.y, at.z}}, {"components", {{{"type", type}}}}});
  }
  // Runs frames until `done` holds or `seconds` pass; true when it held.
  template <class F> bool RunUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // The player standing still at `at`, facing +Z.
  FPSController* StillPlayer(vec3 at) {
    FPSController* p = Player(at);
    if (p) {
      p->SetEnabled(false);
      p->transform()->SetRotation(quat(1, 0, 0, 0));
    }
    return p;
  }
  static float Flat(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }
};

}  // namespace bh::test
