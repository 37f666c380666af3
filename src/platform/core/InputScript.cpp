#include "platform/core/InputScript.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

constexpr int kScriptFinger = 9;

// Coordinates and delays: finite and of a sane size, so reading them as float never fails.
bool IsNumber(const std::string& s) {
  try {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    return used == s.size() && std::isfinite(v) && std::fabs(v) < 1e7;
  } catch (...) {
    return false;
  }
}

// Finger ids and mouse buttons: small whole numbers.
bool IsIndex(const std::string& s) {
  if (!IsNumber(s)) return false;
  double v = std::stod(s);
  return v >= 0 && v <= 1000 && v == std::floor(v);
}

// pad button down|up NAME · pad axis NAME VALUE (-1..1)
std::string CheckPad(const std::vector<std::string>& a) {
  if (a.size() == 3 && a[0] == "button" && (a[1] == "down" || a[1] == "up")) {
    return PadButtonFromName(a[2]) ? "" : "unknown pad button " + a[2];
  }
  if (a.size() == 3 && a[0] == "axis") {
    if (!PadAxisFromName(a[1])) return "unknown pad axis " + a[1];
    return IsNumber(a[2]) && std::fabs(std::stod(a[2])) <= 1 ? "" : "pad axis value must be within -1 and 1";
  }
  return "expected: pad button down|up NAME, or pad axis NAME VALUE";
}

void ApplyPad(Input& in, const std::vector<std::string>& a) {
  Gamepad& pad = in.pad();
  pad.SetConnected(true);  // a script's pad is plugged in by its first event
  if (a[0] == "button") pad.Button(*PadButtonFromName(a[2]), a[1] == "down");
  else pad.Axis(*PadAxisFromName(a[1]), std::stof(a[2]));
}

std::string Check(const InputScript::Event& e) {
  const auto& a = e.args;
  auto nums = [&](std::size_t from, std::size_t count) {
    if (a.size() != from + count) return false;
    for (std::size_t i = from; i < a.size(); ++i)
      if (!IsNumber(a[i])) return false;
    return true;
  };
  if (e.verb == "key") {
    if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return "expected: key down|up NAME";
    if (KeyFromName(a[1]) == Key::None) return "unknown key " + a[1];
  } else if (e.verb == "mouse") {
    bool ok = (a.size() >= 1 && (a[0] == "down" || a[0] == "up") && (a.size() == 1 || (a.size() == 2 && IsIndex(a[1])))) ||
              (a.size() >= 2 && a[0] == "move" && (a[1] == "by" || a[1] == "to") && nums(2, 2));
    if (!ok) return "expected: mouse move by|to X Y, or mouse down|up [BUTTON]";
  } else if (e.verb == "touch") {
    if (a.empty() || (a[0] != "down" && a[0] != "move" && a[0] != "up") || !nums(1, 3) || !IsIndex(a[1]))
      return "expected: touch down|move|up FINGER X Y";
  } else if (e.verb == "pad") {
    return CheckPad(a);
  } else if (e.verb == "tap" || e.verb == "click" || e.verb == "wait-scene") {
    if (a.empty()) return "expected a name";
  } else if (e.verb != "quit") {
    return "unknown event " + e.verb;
  }
  return "";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
  InputScript s;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
    std::istringstream ls(line);
    std::string delay;
    if (!(ls >> delay)) continue;
    Event e;
    e.line = n;
    if (!IsNumber(delay) || std::stod(delay) < 0) {
      error = "line " + std::to_string(n) + ": expected a delay in seconds first";
      return std::nullopt;
    }
    e.delay = std::stod(delay);
    if (!(ls >> e.verb)) {
      error = "line " + std::to_string(n) + ": missing event";
      return std::nullopt;
    }
    std::string w;
    while (ls >> w) e.args.push_back(w);
    // Names may contain spaces: "tap Play Button".
    if ((e.verb == "tap" || e.verb == "click" || e.verb == "wait-scene") && e.args.size() > 1) {
      std::string joined;
      for (auto& x : e.args) joined += (joined.empty() ? "" : " ") + x;
      e.args = {joined};
    }
    if (std::string why = Check(e); !why.empty()) {
      error = "line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    s.events_.push_back(std::move(e));
  }
  return s;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read input script " + file;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto s = Parse(ss.str(), error);
  if (!s) error = file + ": " + error;
  return s;
}

bool InputScript::Apply(Engine& engine, const Event& e) {
  Input& in = engine.input();
  const auto& a = e.args;
  if (e.verb == "key") {
    Key k = KeyFromName(a[1]);
    a[0] == "down" ? in.KeyDown(k) : in.KeyUp(k);
  } else if (e.verb == "mouse") {
    if (a[0] == "move") {
      vec2 v(std::stof(a[2]), std::stof(a[3]));
      a[1] == "by" ? in.MouseMoveBy(v) : in.MouseMoveTo(v);
    } else {
      in.MouseButton(a.size() > 1 ? int(std::stod(a[1])) : 0, a[0] == "down");
    }
  } else if (e.verb == "touch") {
    int f = int(std::stod(a[1]));
    vec2 p(std::stof(a[2]), std::stof(a[3]));
    if (a[0] == "down") in.TouchDown(f, p);
    else if (a[0] == "move") in.TouchMove(f, p);
    else in.TouchUp(f, p);
  } else if (e.verb == "pad") {
    ApplyPad(in, a);
  } else if (e.verb == "tap" || e.verb == "click") {
    auto p = engine.ScreenPointOf(a[0]);
    if (!p) {
      Log::Error("Input script line " + std::to_string(e.line) + ": no active element \"" + a[0] + "\"");
      return true;
    }
    bool touch = e.verb == "tap" && engine.options().device == "mobile";
    if (touch) {
      in.TouchDown(kScriptFinger, *p);
    } else {
      in.MouseMoveTo(*p);
      in.MouseButton(0, true);
    }
    releases_.push_back({touch, kScriptFinger, *p});
  } else if (e.verb == "wait-scene") {
    return engine.sceneName() == a[0];
  } else if (e.verb == "quit") {
    engine.Quit(0);
  }
  return true;
}

void InputScript::Feed(Engine& engine) {
  Input& in = engine.input();
  for (auto& r : releases_) {
    if (r.touch) in.TouchUp(r.id, r.at);
    else in.MouseButton(0, false);
  }
  releases_.clear();
  const double now = engine.time().unscaledTime;
  while (next_ < events_.size()) {
    const Event& e = events_[next_];
    if (due_ < 0) due_ = now + e.delay;
    if (now + 1e-6 < due_) return;
    if (!Apply(engine, e)) return;  // held: try again next frame
    ++next_;
    due_ = -1;
    // Hold on a tap/click so the release lands in its own frame first.
    if (!releases_.empty()) return;
  }
}

}  // namespace bh
