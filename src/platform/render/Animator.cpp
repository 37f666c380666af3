/*
 * Plays the states of an animation graph on a transform hierarchy. Evaluate() takes transitions,
 * advances each layer's clocks, samples and cross-fades clips into a pose keyed by joint and path,
 * and writes the merged pose to the transforms. Ready() has to set up parameters and layer states
 * before they are used, and does so again when the controller changes. Joints are matched to
 * objects by name, and their rest values fill in where one side of a fade has no key.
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
quat ToQuat(const vec4& v) { return glm::normalize(quat(v.w, v.x, v.y, v.z)); }

vec4 Mix(AnimationClip::Path path, const vec4& a, const vec4& b, float f) {
  if (path == AnimationClip::Path::Rotation) return ToVec(glm::slerp(ToQuat(a), ToQuat(b), f));
  return glm::mix(a, b, f);
}
}  // namespace

bool Animator::Ready() {
  if (!controller) return false;
  // A different controller resets the parameters and puts each layer in its default state. A
  // negative state index means the layer plays nothing.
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
  // Sets up the parameters first, so that a value set before the first Evaluate() is not
  // overwritten by the defaults later.
  if (!Ready()) return;
  auto it = params_.find(name);
  if (it == params_.end()) {
    // insert() reports success only for a new entry, so each missing name is logged once and not
    // on every call.
    if (reported_.insert("param:" + name).second)
      Log::Error(gameObject()->name() + ": animator has no parameter \"" + name + "\"");
    return;
  }
  it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

bool Animator::HasState(int layer, const std::string& state) const {
  return controller && layer >= 0 && layer < int(controller->layers.size()) &&
         controller->layers[std::size_t(layer)].FindState(state) >= 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!Ready()) return;
  // A negative layer means the first layer that has the state. If none has it, layer stays
  // negative and the check below logs the error.
  if (layer < 0)
    for (int l = 0; l < layerCount() && layer < 0; ++l)
      if (HasState(l, state)) layer = l;
  if (!HasState(layer, state)) {
    Log::Error(gameObject()->name() + ": animator has no state \"" + state + "\"");
    return;
  }
  LayerState& ls = layers_[std::size_t(layer)];
  ls.state = controller->layers[std::size_t(layer)].FindState(state);
  // Play() is a hard cut, so whatever fade was running is dropped.
  ls.previous = -1;
  ls.fromHeld = false;
  ls.held.clear();
  ls.fade = ls.fadeDuration = 0;
  // Normalized time is a fraction of the clip: 0.5 in a 2 second clip starts at 1 second. Without
  // a clip the duration is 0, and so is the time.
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
  // The cast is needed because looking up a clip may record a missing one in reported_.
  float d = const_cast<Animator*>(this)->DurationOf(layer, ls.state);
  // The clock is not wrapped for loops, so 3 seconds into a 2 second clip reads 1.5.
  return d > 0 ? ls.time / d : 0;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < int(layers_.size()) && layers_[std::size_t(layer)].fading();
}

const AnimationClip* Animator::ClipOf(const AnimatorGraph::State& s) {
  // The controller's own clips come first, then those of the model field, and only without such a
  // model those of a skinned mesh among the children.
  if (auto it = controller->clips.find(s.clip); it != controller->clips.end()) return it->second.get();
  const Model* m = model.get();
  if (!m)
    if (auto* smr = gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true)) m = smr->model.get();
  if (m)
    if (auto clip = m->FindAnimation(s.clip)) return clip.get();
  if (reported_.insert("clip:" + s.clip).second)
    Log::Error(gameObject()->name() + ": animator state \"" + s.name + "\" has no clip \"" + s.clip + "\"");
  return nullptr;
}

float Animator::DurationOf(int layer, int state) {
  if (!controller || state < 0) return 0;
  const AnimationClip* c = ClipOf(controller->layers[std::size_t(layer)].states[std::size_t(state)]);
  return c ? c->duration : 0;
}

bool Animator::LoopsOf(const AnimatorGraph::State& s, const AnimationClip* clip) const {
  // The state's own setting wins, then the clip's; with neither, it loops.
  return s.loop.value_or(clip ? clip->loop : true);
}

void Animator::StartFade(int layer, int to, float duration) {
  LayerState& ls = layers_[std::size_t(layer)];
  const bool interrupted = duration > 0 && ls.fading();
  // A new fade during a running one starts from the mixed pose as it stands, frozen in held;
  // starting from either state alone would make the joints jump. LayerPose() has to read the old
  // fade before the fields below replace it.
  if (interrupted) {
    Pose now;
    LayerPose(layer, now);
    ls.held = std::move(now);
  } else {
    ls.held.clear();
  }
  ls.fromHeld = interrupted;
  // With a duration of 0 there is no source to blend from and the change is immediate.
  ls.previous = duration > 0 && !interrupted ? ls.state : -1;
  ls.previousTime = ls.time;
  ls.state = to;
  ls.time = 0;
  ls.fade = 0;
  ls.fadeDuration = duration;
}

void Animator::CheckTransitions(int layer) {
  const auto& graph = controller->layers[std::size_t(layer)];
  const std::string current = currentStateName(layer);
  // Transitions are tried in graph order and the first that passes is taken.
  for (const auto& t : graph.transitions) {
    if (!t.from.empty() && t.from != current) continue;
    if (t.from.empty() && t.to == current) continue;  // an any-state transition does not restart its target
    // With neither a condition nor an exit time there is nothing to trigger it, and it would
    // otherwise fire at once.
    if (t.when.empty() && !t.exitTime) continue;
    bool ok = true;
    // GetBool() gives false for an unknown parameter, so a condition that asks for false is met by
    // one.
    for (const auto& [param, value] : t.when) ok = ok && GetBool(param) == value;
    // Compared with the unwrapped time, so an exit time of 1.5 on a looping state means one and a
    // half rounds.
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
  // Moving the old map aside drops joints that no longer exist and keeps the others for lookup.
  known.swap(bones_);
  for (auto& [name, t] : names) {
    // The transform must match as well as the name: a replacement object with the same name gets
    // its own rest pose.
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
}

void Animator::Sample(int layer, int state, float time, Pose& out) {
  const auto& st = controller->layers[std::size_t(layer)].states[std::size_t(state)];
  const AnimationClip* clip = ClipOf(st);
  if (!clip) return;
  float t = time;
  // At time 2.5 a 1 second clip is sampled at 0.5 when looping, and at its end, 1, when not.
  if (clip->duration > 0) t = LoopsOf(st, clip) ? std::fmod(time, clip->duration) : std::min(time, clip->duration);
  for (const auto& ch : clip->channels) out[{ch.joint, ch.path}] = ch.Sample(t);
}

// The pose passed in should be empty, because whatever it holds is treated as keyed by this layer
// and blended.
void Animator::LayerPose(int layer, Pose& out) {
  LayerState& ls = layers_[std::size_t(layer)];
  if (ls.state < 0) return;
  Sample(layer, ls.state, ls.time, out);
  if (!ls.fading()) return;
  // The weight of the new state: 0.1 seconds into a 0.4 second fade it is 0.25.
  const float w = ls.fadeDuration > 0 ? std::min(1.0f, ls.fade / ls.fadeDuration) : 1.0f;
  Pose before = ls.held;
  if (!ls.fromHeld) Sample(layer, ls.previous, ls.previousTime, before);
  // Joints that only the new state animates fade in from their rest value. In the loop below,
  // those that only the old one animates fade out to it.
  for (const auto& [key, v] : out) before.emplace(key, RestValue(key));
  for (const auto& [key, from] : before) {
    auto it = out.find(key);
    out[key] = Mix(key.second, from, it != out.end() ? it->second : RestValue(key), w);
  }
}

vec4 Animator::RestValue(const PoseKey& key) const {
  auto it = bones_.find(key.first);
  // For an unbound joint the value does not matter, because Apply() skips joints missing from
  // bones_.
  if (it == bones_.end()) return vec4(0);
  switch (key.second) {
    case AnimationClip::Path::Position: return vec4(it->second.restPosition, 0);
    case AnimationClip::Path::Rotation: return ToVec(it->second.restRotation);
    case AnimationClip::Path::Scale: return vec4(it->second.restScale, 0);
  }
  return vec4(0);
}

void Animator::Apply(const Pose& pose) {
  for (const auto& [key, v] : pose) {
    auto it = bones_.find(key.first);
    // The Ref reads null once its transform is gone, and the joint is then left out.
    Transform* t = it == bones_.end() ? nullptr : it->second.t.Get();
    if (!t) continue;
    switch (key.second) {
      case AnimationClip::Path::Position: t->SetLocalPosition(vec3(v)); break;
      case AnimationClip::Path::Rotation: t->SetLocalRotation(ToQuat(v)); break;
      case AnimationClip::Path::Scale: t->SetLocalScale(vec3(v)); break;
    }
  }
}

void Animator::Evaluate(float dt) {
  if (!Ready()) return;
  // Binds on the first run, and again when a bound transform has disappeared.
  if (!bonesBound_ || std::any_of(bones_.begin(), bones_.end(), [](auto& b) { return !b.second.t; })) BindBones();
  Pose pose;
  for (int l = 0; l < layerCount(); ++l) {
    // Runs before the clocks move, so exit times are judged by the time reached in the previous
    // step.
    CheckTransitions(l);
    LayerState& ls = layers_[std::size_t(l)];
    if (ls.state < 0) continue;
    const auto& states = controller->layers[std::size_t(l)].states;
    const float step = dt * speed;
    ls.time += step * states[std::size_t(ls.state)].speed;
    // The old state keeps playing while it fades out. Each state's own speed scales its clock, but
    // the fade below uses only the animator's speed.
    if (ls.previous >= 0) ls.previousTime += step * states[std::size_t(ls.previous)].speed;
    if (ls.fading()) ls.fade += step;
    Pose current;
    LayerPose(l, current);
    // Checked after the pose is taken, so the last step of a fade is still blended, at full
    // weight, before its source is dropped.
    if (ls.fading() && (ls.fadeDuration <= 0 || ls.fade >= ls.fadeDuration)) {
      ls.previous = -1;
      ls.fromHeld = false;
      ls.held.clear();
    }
    // Layers are not weighted: a later layer replaces the joints and paths it animates and leaves
    // the rest to earlier ones.
    for (auto& [key, v] : current) pose[key] = v;
  }
  // Joints animated last frame but not now go back to their rest pose.
  for (const auto& key : touched_)
    if (!pose.count(key)) pose[key] = RestValue(key);
  // The set also takes in the rest values added above, so a joint animated once is held at rest on
  // later frames until a clip moves it again.
  touched_.clear();
  for (const auto& [key, v] : pose) touched_.insert(key);
  Apply(pose);
}

}  // namespace bh
