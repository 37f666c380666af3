/*
 * Loads keyframe clips from JSON and samples their channels at a given time. ReadChannel() checks
 * each key list and converts Euler angles to quaternions once at load, so Sample() blends
 * quaternions and never raw angles. Bad key lists throw and no partial clip is returned.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace bh {

namespace {

vec4 Blend(AnimationClip::Path path, const vec4& a, const vec4& b, float f) {
  if (path != AnimationClip::Path::Rotation) return glm::mix(a, b, f);
  // The quat constructor takes w first, while the stored vec4 keeps it last. Rotations need slerp,
  // as a plain mix would not keep unit length.
  quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
  quat q = glm::slerp(qa, qb, f);
  return vec4(q.x, q.y, q.z, q.w);
}

AnimationClip::Channel ReadChannel(const std::string& joint, AnimationClip::Path path, const nlohmann::json& keys) {
  if (!keys.is_array() || keys.empty()) throw std::runtime_error("joint \"" + joint + "\": keys must be a list");
  AnimationClip::Channel ch;
  ch.joint = joint;
  ch.path = path;
  for (const auto& k : keys) {
    if (!k.is_array() || k.size() != 4) throw std::runtime_error("joint \"" + joint + "\": a key is [t, x, y, z]");
    float t = ReadNumber<float>(k[0]);
    vec3 v(ReadNumber<float>(k[1]), ReadNumber<float>(k[2]), ReadNumber<float>(k[3]));
    // Sample() searches the times by bisection, which needs them sorted. Equal times are accepted
    // and make the value jump.
    if (!ch.times.empty() && t < ch.times.back()) throw std::runtime_error("joint \"" + joint + "\": times must ascend");
    ch.times.push_back(t);
    if (path == AnimationClip::Path::Rotation) {
      quat q = EulerDeg(v);
      ch.values.push_back(vec4(q.x, q.y, q.z, q.w));
    } else {
      ch.values.push_back(vec4(v, 0));
    }
  }
  return ch;
}

}  // namespace

vec4 AnimationClip::Channel::Sample(float t) const {
  if (times.empty()) return vec4(0);
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // Finds the first key after t; the checks above guarantee one on each side. With times 0, 1, 3
  // and t = 1.5, i is 2 and the blend factor is (1.5 - 1) / (3 - 1) = 0.25.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  std::size_t i = std::size_t(it - times.begin());
  float t0 = times[i - 1], t1 = times[i];
  if (step || t1 <= t0) return values[i - 1];
  return Blend(path, values[i - 1], values[i], (t - t0) / (t1 - t0));
}

float AnimationClip::LastKeyTime() const {
  // Starting from 0 gives a clip without channels a length of 0.
  float d = 0;
  for (const auto& c : channels)
    if (!c.times.empty()) d = std::max(d, c.times.back());
  return d;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& name, const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("clip \"" + name + "\" must be an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = j.value("loop", true);
  const auto joints = j.value("joints", nlohmann::json::object());
  if (!joints.is_object()) throw std::runtime_error("clip \"" + name + "\": \"joints\" must be an object");
  for (const auto& [joint, props] : joints.items()) {
    if (props.contains("position")) clip->channels.push_back(ReadChannel(joint, Path::Position, props["position"]));
    if (props.contains("rotation")) clip->channels.push_back(ReadChannel(joint, Path::Rotation, props["rotation"]));
    if (props.contains("scale")) clip->channels.push_back(ReadChannel(joint, Path::Scale, props["scale"]));
  }
  // Has to come after the channels are read, since the fallback is their last key time. A given
  // duration is taken as it is, even when it is shorter than the keys.
  clip->duration = NumberOr<float>(j, "duration", clip->LastKeyTime());
  return clip;
}

}  // namespace bh
