#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Resources.h"
#include "platform/render/AnimationClip.h"

namespace bh {

// An animator graph (NAME.anim.json): bool parameters, and layers of named
// states bound to clips with transitions driven by the bools.
//   {"parameters": {"walk": false},
//    "layers": [{"name": "Base", "defaultState": "idle",
//                "states": [{"name": "idle", "clip": "idle", "speed": 1}],
//                "transitions": [{"from": "Any", "to": "walk", "when": {"walk": true}, "duration": 0.15},
//                                {"from": "attack", "to": "idle", "exitTime": 1}]}],
//    "clips": {"nod": {"duration": 1, "joints": {"Head": {"rotation": [[0, 0, 0, 0], [0.5, 20, 0, 0]]}}}}}
// A single layer may be written at the top level ("defaultState", "states", "transitions").
// Clips not defined here come from the animated model's glTF animations.
class AnimatorGraph : public Resource {
 public:
  struct State {
    std::string name;
    std::string clip;
    float speed = 1;
    std::optional<bool> loop;  // unset: the clip's own setting
  };
  struct Transition {
    std::string from;  // "" for any state
    std::string to;
    std::vector<std::pair<std::string, bool>> when;
    float duration = 0.1f;               // cross-fade seconds
    std::optional<float> exitTime;       // fire only once the state's normalized time reaches it
  };
  struct Layer {
    std::string name;
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int FindState(const std::string& state) const;
  };

  std::map<std::string, bool> parameters;
  std::vector<Layer> layers;
  std::map<std::string, std::shared_ptr<AnimationClip>> clips;

  // Throws std::runtime_error (or a JSON error) when the graph is malformed.
  static std::shared_ptr<AnimatorGraph> FromJson(const nlohmann::json& j);
};

}  // namespace bh
