/*
 * Turns animator graph JSON into a checked AnimatorGraph. A loader registered during static
 * initialisation parses the file and hands it to FromJson, which reads the parameters, then the
 * layers through ReadLayer and ReadTransition, then the clips. Names are checked along the way, so
 * a wrong default state, transition end or parameter stops the load with an exception instead of
 * surfacing during play.
 */
#include "platform/render/AnimatorGraph.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace bh {

namespace {

// Initialising the constant is what registers the loader; its value carries no information.
const bool kGraphLoader = [] {
  Resources::RegisterLoader<AnimatorGraph>("", ".anim.json", [](const std::filesystem::path& file, const std::string&,
                                                                 Resources&) {
    std::ifstream in(file);
    // With exceptions off, a syntax error or an unreadable file gives a discarded value, which
    // becomes the error below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("malformed JSON");
    return std::shared_ptr<Resource>(AnimatorGraph::FromJson(j));
  });
  return true;
}();

AnimatorGraph::Transition ReadTransition(const nlohmann::json& t) {
  AnimatorGraph::Transition tr;
  tr.from = t.value("from", std::string("Any"));
  // An empty name stands for any state, so a missing "from" and a written "Any" end up the same.
  if (tr.from == "Any") tr.from.clear();
  tr.to = t.at("to").get<std::string>();
  tr.duration = NumberOr<float>(t, "duration", 0.1f);
  if (t.contains("exitTime")) tr.exitTime = ReadNumber<float>(t["exitTime"]);
  // A named copy, because items() keeps a reference and would outlive a temporary.
  const nlohmann::json when = t.value("when", nlohmann::json::object());
  for (const auto& [param, v] : when.items()) tr.when.emplace_back(param, v.get<bool>());
  return tr;
}

AnimatorGraph::Layer ReadLayer(const nlohmann::json& l, std::size_t index) {
  AnimatorGraph::Layer layer;
  layer.name = l.value("name", index == 0 ? std::string("Base Layer") : "Layer " + std::to_string(index));
  const nlohmann::json states = l.value("states", nlohmann::json::array());
  for (const auto& s : states) {
    AnimatorGraph::State st;
    st.name = s.at("name").get<std::string>();
    st.clip = s.value("clip", st.name);
    st.speed = NumberOr<float>(s, "speed", 1.0f);
    if (s.contains("loop")) st.loop = s["loop"].get<bool>();
    layer.states.push_back(std::move(st));
  }
  if (layer.states.empty()) throw std::runtime_error("layer \"" + layer.name + "\" has no states");
  // front() relies on the check above that the layer has a state.
  layer.defaultState = l.value("defaultState", layer.states.front().name);
  if (layer.FindState(layer.defaultState) < 0)
    throw std::runtime_error("default state \"" + layer.defaultState + "\" is not a state");
  const nlohmann::json transitions = l.value("transitions", nlohmann::json::array());
  for (const auto& t : transitions) {
    auto tr = ReadTransition(t);
    if (layer.FindState(tr.to) < 0) throw std::runtime_error("transition to unknown state \"" + tr.to + "\"");
    if (!tr.from.empty() && layer.FindState(tr.from) < 0)
      throw std::runtime_error("transition from unknown state \"" + tr.from + "\"");
    layer.transitions.push_back(std::move(tr));
  }
  return layer;
}

}  // namespace

// Returns the index, or -1 if no state has the name; among duplicates the first wins.
int AnimatorGraph::Layer::FindState(const std::string& state) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return int(i);
  return -1;
}

std::shared_ptr<AnimatorGraph> AnimatorGraph::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("an animator graph must be a JSON object");
  auto g = std::make_shared<AnimatorGraph>();
  const nlohmann::json params = j.value("parameters", nlohmann::json::object());
  for (const auto& [name, v] : params.items()) g->parameters[name] = v.get<bool>();
  if (j.contains("layers")) {
    // The size before the push is the new layer's index, so an unnamed third layer becomes "Layer
    // 2".
    for (const auto& l : j["layers"]) g->layers.push_back(ReadLayer(l, g->layers.size()));
  } else {
    g->layers.push_back(ReadLayer(j, 0));
  }
  const nlohmann::json clips = j.value("clips", nlohmann::json::object());
  for (const auto& [name, c] : clips.items()) g->clips[name] = AnimationClip::FromJson(name, c);
  // Needs both the parameters and the layers, so it runs after they are read.
  for (const auto& layer : g->layers)
    for (const auto& t : layer.transitions)
      for (const auto& [param, v] : t.when)
        if (!g->parameters.count(param)) throw std::runtime_error("transition uses unknown parameter \"" + param + "\"");
  return g;
}

}  // namespace bh
