/*
 * Turns an animator graph into joint poses, one Evaluate call per frame. Each layer first takes a
 * due transition, then advances its clocks, then samples its clips into a pose; later layers
 * overwrite the slots of earlier ones, and the merged result is written to the transforms. Poses
 * are indexed by slot numbers that stay fixed once given, while the bones behind them may be
 * looked up again. The per-layer state and parameters exist only after Ready has bound the
 * controller, so entry points that change them call it first.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace bh {

BH_COMPONENT(Animator) {
  r.Field("controller", &Animator::controller).Field("model", &Animator::model).Field("speed", &Animator::speed)
      .Field("startState", &Animator::startState);
}

namespace {
void CollectNames(Transform* t, std::map<std::string, Transform*>& out) {
  out.emplace(t->gameObject()->name(), t);  // first (shallowest) of a name wins
  for (Transform* c : t->children()) CollectNames(c, out);
}

vec4 ToVec(const quat& q) { return vec4(q.x, q.y, q.z, q.w); }
// The quat constructor takes w first, while the vec4 keeps it last. Normalizing matters because
// keyed or blended values need not have unit length.
quat ToQuat(const vec4& v) { return glm::normalize(quat(v.w, v.x, v.y, v.z)); }

vec4 Mix(AnimationClip::Path path, const vec4& a, const vec4& b, float f) {
  if (path == AnimationClip::Path::Rotation) return ToVec(glm::slerp(ToQuat(a), ToQuat(b), f));
  return glm::mix(a, b, f);
}
}  // namespace

bool Animator::Ready() {
  if (!controller) return false;
  // Swapping in another controller resets all parameters and layer states. A default state that
  // isn't found leaves the layer at a negative index, which Evaluate skips.
  if (boundGraph_ != controller.get()) {
    boundGraph_ = controller.get();
    params_ = controller->parameters;
    layers_.assign(controller->layers.size(), LayerState{});
    for (std::size_t l = 0; l < layers_.size(); ++l)
      layers_[l].state = controller->layers[l].FindState(controller->layers[l].defaultState);
  }
  return true;
}

void Animator::Start() {
  if (!startState.empty()) Play(startState);
}

void Animator::SetBool(const std::string& name, bool value) {
  if (!Ready()) return;
  auto it = params_.find(name);
  if (it == params_.end()) {
    // The insert succeeds once per name, so a script setting a missing parameter each frame logs a
    // single error.
    if (reported_.insert("param:" + name).second)
      Log::Error(gameObject()->name() + ": animator has no parameter \"" + name + "\"");
    return;
  }
  it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
  // Doesn't bind the controller itself: before the first bind, as for an unknown name, the answer
  // is false.
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

bool Animator::HasState(int layer, const std::string& state) const {
  return controller && layer >= 0 && layer < int(controller->layers.size()) &&
         controller->layers[std::size_t(layer)].FindState(state) >= 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!Ready()) return;
  if (layer < 0)
    for (int l = 0; l < layerCount() && layer < 0; ++l)
      if (HasState(l, state)) layer = l;
  if (!HasState(layer, state)) {
    Log::Error(gameObject()->name() + ": animator has no state \"" + state + "\"");
    return;
  }
  LayerState& ls = layers_[std::size_t(layer)];
  ls.state = controller->layers[std::size_t(layer)].FindState(state);
  // With no previous state and no held pose, fading() is false, so the jump also cancels a
  // cross-fade under way.
  ls.previous = -1;
  ls.fromHeld = false;
  ls.held.clear();
  ls.fade = ls.fadeDuration = 0;
  // Half way (0.5) into a 2 second clip starts at 1 second. A missing clip has duration 0 and so
  // starts at 0.
  ls.time = (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * DurationOf(layer, ls.state);
}

std::string Animator::currentStateName(int layer) const {
  if (!controller || layer < 0 || layer >= int(layers_.size())) return "";
  int s = layers_[std::size_t(layer)].state;
  return s >= 0 ? controller->layers[std::size_t(layer)].states[std::size_t(s)].name : "";
}

float Animator::normalizedTime(int layer) const {
  if (!controller || layer < 0 || layer >= int(layers_.size())) return 0;
  const LayerState& ls = layers_[std::size_t(layer)];
  float d = const_cast<Animator*>(this)->DurationOf(layer, ls.state);
  return d > 0 ? ls.time / d : 0;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < int(layers_.size()) && layers_[std::size_t(layer)].fading();
}

// Looks in the graph's own clips first, so these hide model animations of the same name. May
// return null, which callers must handle.
std::shared_ptr<const AnimationClip> Animator::ClipOf(const AnimatorGraph::State& s) {
  if (auto it = controller->clips.find(s.clip); it != controller->clips.end()) return it->second;
  const Model* m = model.get();
  if (!m)
    if (auto* smr = gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true)) m = smr->model.get();
  if (m)
    if (auto clip = m->FindAnimation(s.clip)) return clip;
  if (reported_.insert("clip:" + s.clip).second)
    Log::Error(gameObject()->name() + ": animator state \"" + s.name + "\" has no clip \"" + s.clip + "\"");
  return nullptr;
}

float Animator::DurationOf(int layer, int state) {
  if (!controller || state < 0) return 0;
  const auto c = ClipOf(controller->layers[std::size_t(layer)].states[std::size_t(state)]);
  return c ? c->duration : 0;
}

bool Animator::LoopsOf(const AnimatorGraph::State& s, const AnimationClip* clip) const {
  // The state's setting beats the clip's; with neither, it loops.
  return s.loop.value_or(clip ? clip->loop : true);
}

void Animator::StartFade(int layer, int to, float duration) {
  LayerState& ls = layers_[std::size_t(layer)];
  const bool interrupted = duration > 0 && ls.fading();
  if (interrupted) {
    Pose now;
    // The snapshot must be taken before the fields below change, since LayerPose reads them.
    LayerPose(layer, now);
    ls.held = std::move(now);
  } else {
    ls.held.clear();
  }
  ls.fromHeld = interrupted;
  // A zero duration leaves neither a previous state nor a held pose, which makes the change a hard
  // cut.
  ls.previous = duration > 0 && !interrupted ? ls.state : -1;
  ls.previousTime = ls.time;
  ls.state = to;
  ls.time = 0;
  ls.fade = 0;
  ls.fadeDuration = duration;
}

// Transitions are tried in graph order and the first match wins, so at most one fires per layer
// and call.
void Animator::CheckTransitions(int layer) {
  const auto& graph = controller->layers[std::size_t(layer)];
  const std::string current = currentStateName(layer);
  for (const auto& t : graph.transitions) {
    if (!t.from.empty() && t.from != current) continue;
    if (t.from.empty() && t.to == current) continue;  // an any-state transition does not restart its target
    if (t.when.empty() && !t.exitTime) continue;
    bool ok = true;
    // All conditions must hold. An unknown parameter reads as false, so it satisfies a condition
    // that asks for false.
    for (const auto& [param, value] : t.when) ok = ok && GetBool(param) == value;
    // Time isn't wrapped for loops, so an exit time of 2 means two full plays. Without a clip the
    // normalized time stays 0 and a positive exit time is never reached.
    if (ok && t.exitTime) ok = normalizedTime(layer) >= *t.exitTime;
    if (!ok) continue;
    StartFade(layer, graph.FindState(t.to), t.duration);
    return;
  }
}

void Animator::BindBones() {
  std::map<std::string, Transform*> names;
  CollectNames(transform(), names);
  // A rebind (a child object came or went, e.g. a hat on the head) keeps the
  // rest pose of joints it already knew: they stand posed now, not at rest.
  std::map<std::string, Bone> known;
  known.swap(bones_);
  for (auto& [name, t] : names) {
    // The transform must match as well as the name; a new object under an old name gets its own
    // rest pose recorded.
    if (auto it = known.find(name); it != known.end() && it->second.t.Get() == t) {
      bones_.emplace(name, it->second);
      continue;
    }
    Bone b;
    b.t = t;
    b.restPosition = t->localPosition();
    b.restRotation = t->localRotation();
    b.restScale = t->localScale();
    bones_.emplace(name, b);
  }
  bonesBound_ = true;
  // jointBones_ points into the map nodes that were just replaced, so every pointer has to be
  // refreshed before `known` is destroyed.
  for (const auto& [joint, number] : jointNumbers_) {
    auto it = bones_.find(joint);
    jointBones_[std::size_t(number)] = it == bones_.end() ? nullptr : &it->second;
  }
}

int Animator::JointNumber(const std::string& joint) {
  // Numbers count up from 0 and are never reassigned, in step with jointBones_, so cached slots
  // survive a rebind. Joints without a bone get a number too.
  auto [it, added] = jointNumbers_.emplace(joint, int(jointNumbers_.size()));
  if (added) {
    auto bone = bones_.find(joint);
    jointBones_.push_back(bone == bones_.end() ? nullptr : &bone->second);
  }
  return it->second;
}

const std::vector<int>& Animator::SlotsOf(const std::shared_ptr<const AnimationClip>& clip) {
  ClipSlots& cs = clipSlots_[clip.get()];
  if (cs.clip != clip || cs.slots.size() != clip->channels.size()) {
    cs.clip = clip;
    cs.slots.clear();
    // Joint 2's rotation (path 1) becomes slot 7; 7 / 3 gives back the joint and 7 % 3 the path.
    for (const auto& ch : clip->channels) cs.slots.push_back(JointNumber(ch.joint) * 3 + int(ch.path));
  }
  return cs.slots;
}

const Animator::Bone* Animator::BoneOf(int slot) const { return jointBones_[std::size_t(slot / 3)]; }

void Animator::Pose::Set(int slot, const vec4& v) {
  if (slot >= int(has_.size())) {
    has_.resize(std::size_t(slot) + 1, 0);
    values_.resize(std::size_t(slot) + 1);
  }
  if (!has_[std::size_t(slot)]) {
    has_[std::size_t(slot)] = 1;
    slots_.push_back(slot);
  }
  values_[std::size_t(slot)] = v;
}

void Animator::Pose::clear() {
  // Only the flags that were set are reset and the storage is kept. Old values remain, so check
  // Has before reading a slot.
  for (int slot : slots_) has_[std::size_t(slot)] = 0;
  slots_.clear();
}

void Animator::Sample(int layer, int state, float time, Pose& out) {
  const auto& st = controller->layers[std::size_t(layer)].states[std::size_t(state)];
  const auto clip = ClipOf(st);
  if (!clip) return;
  float t = time;
  // At 2.5 seconds a 1 second clip samples 0.5 when looping, and holds its end at 1 when not.
  if (clip->duration > 0)
    t = LoopsOf(st, clip.get()) ? std::fmod(time, clip->duration) : std::min(time, clip->duration);
  const std::vector<int>& slots = SlotsOf(clip);
  for (std::size_t i = 0; i < slots.size(); ++i) out.Set(slots[i], clip->channels[i].Sample(t));
}

void Animator::LayerPose(int layer, Pose& out) {
  LayerState& ls = layers_[std::size_t(layer)];
  if (ls.state < 0) return;
  Sample(layer, ls.state, ls.time, out);
  if (!ls.fading()) return;
  // 0.05 seconds into a 0.2 second fade, the new state weighs 0.25.
  const float w = ls.fadeDuration > 0 ? std::min(1.0f, ls.fade / ls.fadeDuration) : 1.0f;
  Pose before = ls.held;
  if (!ls.fromHeld) Sample(layer, ls.previous, ls.previousTime, before);
  // After this, `before` covers the slots of both sides, so the next loop blends all of them; a
  // slot only one side animates fades from or to rest.
  for (int slot : out.slots())
    if (!before.Has(slot)) before.Set(slot, RestValue(slot));
  for (int slot : before.slots())
    out.Set(slot, Mix(PathOf(slot), before[slot], out.Has(slot) ? out[slot] : RestValue(slot), w));
}

vec4 Animator::RestValue(int slot) const {
  const Bone* b = BoneOf(slot);
  // This placeholder never reaches a transform, as Apply skips slots without a bone.
  if (!b) return vec4(0);
  switch (PathOf(slot)) {
    case AnimationClip::Path::Position: return vec4(b->restPosition, 0);
    case AnimationClip::Path::Rotation: return ToVec(b->restRotation);
    case AnimationClip::Path::Scale: return vec4(b->restScale, 0);
  }
  return vec4(0);
}

void Animator::Apply(const Pose& pose) {
  for (int slot : pose.slots()) {
    const Bone* b = BoneOf(slot);
    Transform* t = b ? b->t.Get() : nullptr;
    if (!t) continue;
    const vec4& v = pose[slot];
    switch (PathOf(slot)) {
      case AnimationClip::Path::Position: t->SetLocalPosition(vec3(v)); break;
      case AnimationClip::Path::Rotation: t->SetLocalRotation(ToQuat(v)); break;
      case AnimationClip::Path::Scale: t->SetLocalScale(vec3(v)); break;
    }
  }
}

void Animator::Evaluate(float dt) {
  if (!Ready()) return;
  if (!bonesBound_ || std::any_of(bones_.begin(), bones_.end(), [](auto& b) { return !b.second.t; })) BindBones();
  Pose& pose = pose_;
  pose.clear();
  for (int l = 0; l < layerCount(); ++l) {
    // Runs before the clocks advance, so an interrupted fade is held at the times last shown.
    CheckTransitions(l);
    LayerState& ls = layers_[std::size_t(l)];
    if (ls.state < 0) continue;
    const auto& states = controller->layers[std::size_t(l)].states;
    const float step = dt * speed;
    ls.time += step * states[std::size_t(ls.state)].speed;
    if (ls.previous >= 0) ls.previousTime += step * states[std::size_t(ls.previous)].speed;
    // The fade follows the animator's speed but not the state's: at speed 2 a 0.2 second fade
    // takes 0.1 seconds, and at 0 it stands still.
    if (ls.fading()) ls.fade += step;
    Pose& current = layerPose_;
    current.clear();
    LayerPose(l, current);
    // Checked after sampling, so the last frame of a fade is still blended, at full weight, before
    // the old pose is dropped.
    if (ls.fading() && (ls.fadeDuration <= 0 || ls.fade >= ls.fadeDuration)) {
      ls.previous = -1;
      ls.fromHeld = false;
      ls.held.clear();
    }
    for (int slot : current.slots()) pose.Set(slot, current[slot]);
  }
  // Joints animated last frame but not now go back to their rest pose.
  for (int slot : touched_)
    if (!pose.Has(slot)) pose.Set(slot, RestValue(slot));
  // Includes the slots just put back to rest, so a slot once animated is written on every later
  // call, overriding changes made to it elsewhere.
  touched_ = pose.slots();
  Apply(pose);
}

}  // namespace bh
