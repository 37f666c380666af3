#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimatorGraph.h"
#include "platform/render/Model.h"

namespace bh {

// Plays an animator graph on the joints below its object (found by name).
// Evaluated by the AnimationSystem after LateUpdate, headless too.
class Animator : public Component {
 public:
  // Content fields.
  std::shared_ptr<AnimatorGraph> controller;
  std::shared_ptr<Model> model;  // clip source; unset: the first skinned mesh below
  float speed = 1;
  std::string startState;  // played when the animator starts; empty: the graph's default

  void Start() override;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Jumps to a state at once. layer -1: the first layer that has the state.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  bool HasState(int layer, const std::string& state) const;

  std::string currentStateName(int layer = 0) const;
  // Playing time over the clip length; keeps growing while a clip loops.
  float normalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int layerCount() const { return controller ? int(controller->layers.size()) : 0; }

  // Advances by dt seconds and poses the joints.
  void Evaluate(float dt);

 private:
  // Poses are kept by slot (joint number * 3 + path), numbers given to joint
  // names as the clips name them: no strings or trees in the frame.
  class Pose {
   public:
    void Set(int slot, const vec4& v);
    bool Has(int slot) const { return slot < int(has_.size()) && has_[std::size_t(slot)]; }
    const vec4& operator[](int slot) const { return values_[std::size_t(slot)]; }
    const std::vector<int>& slots() const { return slots_; }
    void clear();

   private:
    std::vector<vec4> values_;
    std::vector<char> has_;
    std::vector<int> slots_;  // the slots set, in the order first set
  };
  static AnimationClip::Path PathOf(int slot) { return AnimationClip::Path(slot % 3); }
  struct LayerState {
    int state = -1, previous = -1;
    float time = 0, previousTime = 0;
    float fade = 0, fadeDuration = 0;
    // A fade that starts while another is under way fades from the pose shown
    // at that moment (held still), so the character never jumps.
    bool fromHeld = false;
    Pose held;
    bool fading() const { return previous >= 0 || fromHeld; }
  };
  struct Bone {
    Ref<Transform> t;
    vec3 restPosition{0}, restScale{1};
    quat restRotation{1, 0, 0, 0};
  };
  // A clip's channels as slots; the clip is held so its address stays its own.
  struct ClipSlots {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> slots;
  };

  bool Ready();
  void BindBones();
  std::shared_ptr<const AnimationClip> ClipOf(const AnimatorGraph::State& s);
  const std::vector<int>& SlotsOf(const std::shared_ptr<const AnimationClip>& clip);
  int JointNumber(const std::string& joint);
  const Bone* BoneOf(int slot) const;
  float DurationOf(int layer, int state);
  bool LoopsOf(const AnimatorGraph::State& s, const AnimationClip* clip) const;
  void CheckTransitions(int layer);
  void StartFade(int layer, int to, float duration);
  void Sample(int layer, int state, float time, Pose& out);
  // The layer's pose now: its state, faded in over what it came from.
  void LayerPose(int layer, Pose& out);
  vec4 RestValue(int slot) const;
  void Apply(const Pose& pose);

  const AnimatorGraph* boundGraph_ = nullptr;
  std::map<std::string, bool> params_;
  std::vector<LayerState> layers_;
  std::map<std::string, Bone> bones_;
  std::unordered_map<std::string, int> jointNumbers_;
  std::vector<const Bone*> jointBones_;  // by joint number; null: no such bone
  std::unordered_map<const AnimationClip*, ClipSlots> clipSlots_;
  Pose pose_, layerPose_;  // scratch of Evaluate
  std::vector<int> touched_;
  std::set<std::string> reported_;
  bool bonesBound_ = false;
};

}  // namespace bh
