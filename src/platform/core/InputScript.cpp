#include "platform/core/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

constexpr int kScriptFinger = 9;
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// Coordinates and delays: finite, of a sane size, and exact enough as a float
// (a value below the smallest normal float would not survive the conversion).
std::optional<double> Number(const std::string& s) {
  const char* end = s.data() + s.size();
  double v = 0;
  auto r = std::from_chars(s.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
  const double mag = std::fabs(v);
  if (mag >= 1e7 || (mag != 0 && mag < std::numeric_limits<float>::min())) return std::nullopt;
  return v;
}

// Finger ids and mouse buttons: small whole numbers.
std::optional<int> Index(const std::string& s) {
  auto v = Number(s);
  if (!v || *v < 0 || *v > 1000 || *v != std::floor(*v)) return std::nullopt;
  return int(*v);
}

bool ReadPoint(InputScript::Event& e, std::size_t from) {
  if (e.args.size() != from + 2) return false;
  auto x = Number(e.args[from]), y = Number(e.args[from + 1]);
  if (!x || !y) return false;
  e.point = vec2(float(*x), float(*y));
  return true;
}

// pad button down|up NAME · pad axis NAME VALUE (-1..1); the value is kept in point.x.
std::string CheckPad(InputScript::Event& e) {
  const auto& a = e.args;
  if (a.size() == 3 && a[0] == "button" && (a[1] == "down" || a[1] == "up")) {
    return PadButtonFromName(a[2]) ? "" : "unknown pad button " + a[2];
  }
  if (a.size() == 3 && a[0] == "axis") {
    if (!PadAxisFromName(a[1])) return "unknown pad axis " + a[1];
    auto v = Number(a[2]);
    if (!v || std::fabs(*v) > 1) return "pad axis value must be within -1 and 1";
    e.point.x = float(*v);
    return "";
  }
  return "expected: pad button down|up NAME, or pad axis NAME VALUE";
}

void ApplyPad(Input& in, const InputScript::Event& e) {
  const auto& a = e.args;
  Gamepad& pad = in.pad();
  pad.SetConnected(true);  // a script's pad is plugged in by its first event
  if (a[0] == "button") pad.Button(*PadButtonFromName(a[2]), a[1] == "down");
  else pad.Axis(*PadAxisFromName(a[1]), e.point.x);
}

// Checks the arguments and keeps the numbers they hold, so Apply never parses again.
std::string Check(InputScript::Event& e) {
  const auto& a = e.args;
  if (e.verb == "key") {
    if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return "expected: key down|up NAME";
    if (KeyFromName(a[1]) == Key::None) return "unknown key " + a[1];
  } else if (e.verb == "mouse") {
    bool ok = false;
    if (a.size() >= 1 && (a[0] == "down" || a[0] == "up")) {
      auto b = a.size() == 2 ? Index(a[1]) : std::optional<int>(0);
      ok = a.size() <= 2 && b;
      if (ok) e.index = *b;
    } else if (a.size() >= 2 && a[0] == "move" && (a[1] == "by" || a[1] == "to")) {
      ok = ReadPoint(e, 2);
    }
    if (!ok) return "expected: mouse move by|to X Y, or mouse down|up [BUTTON]";
  } else if (e.verb == "touch") {
    auto finger = a.size() == 4 ? Index(a[1]) : std::nullopt;
    if ((a.empty() || (a[0] != "down" && a[0] != "move" && a[0] != "up")) || !finger || !ReadPoint(e, 2))
      return "expected: touch down|move|up FINGER X Y";
    e.index = *finger;
  } else if (e.verb == "pad") {
    return CheckPad(e);
  } else if (e.verb == "tap" || e.verb == "click" || e.verb == "wait-scene" || e.verb == "load-scene") {
    if (a.empty()) return "expected a name";
  } else if (e.verb != "quit" && e.verb != "loop") {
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
    auto seconds = Number(delay);
    if (!seconds || *seconds < 0) {
      error = "line " + std::to_string(n) + ": expected a delay in seconds first";
      return std::nullopt;
    }
    e.delay = *seconds;
    if (!(ls >> e.verb)) {
      error = "line " + std::to_string(n) + ": missing event";
      return std::nullopt;
    }
    std::string w;
    while (ls >> w) e.args.push_back(w);
    // Names may contain spaces: "tap Play Button".
    if ((e.verb == "tap" || e.verb == "click" || e.verb == "wait-scene" || e.verb == "load-scene") && e.args.size() > 1) {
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
  std::error_code ec;
  // A folder opens as an empty stream: refuse it like any unreadable file.
  const bool regular = std::filesystem::is_regular_file(file, ec);
  const auto size = regular ? std::filesystem::file_size(file, ec) : 0;
  std::ifstream in(file);
  if (!regular || ec || !in) {
    error = "cannot read input script " + file;
    return std::nullopt;
  }
  if (size > kMaxScriptBytes) {
    error = file + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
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
      a[1] == "by" ? in.MouseMoveBy(e.point) : in.MouseMoveTo(e.point);
    } else {
      in.MouseButton(e.index, a[0] == "down");
    }
  } else if (e.verb == "touch") {
    if (a[0] == "down") in.TouchDown(e.index, e.point);
    else if (a[0] == "move") in.TouchMove(e.index, e.point);
    else in.TouchUp(e.index, e.point);
  } else if (e.verb == "pad") {
    ApplyPad(in, e);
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
  } else if (e.verb == "load-scene") {
    return LoadScene(engine, e);
  } else if (e.verb == "quit") {
    engine.Quit(0);
  }
  return true;
}

// Holds until the scene runs. A load the game asks for in the same frame wins,
// so the request is repeated; a scene that cannot be loaded is logged and passed.
bool InputScript::LoadScene(Engine& engine, const Event& e) {
  const std::string& name = e.args[0];
  if (loadsAtRequest_ >= 0) {
    const bool loaded = engine.sceneLoadCount() > loadsAtRequest_;
    if (loaded && engine.sceneName() == name) {
      loadsAtRequest_ = -1;
      return true;
    }
    if (!loaded) {
      Log::Error("Input script line " + std::to_string(e.line) + ": scene \"" + name + "\" did not load");
      loadsAtRequest_ = -1;
      return true;
    }
  }
  loadsAtRequest_ = engine.sceneLoadCount();
  engine.LoadScene(name);
  return false;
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
    if (e.verb == "loop") {
      // From the top, on the next frame at the earliest, so a loop never spins within one.
      next_ = 0;
      due_ = -1;
      return;
    }
    if (!Apply(engine, e)) return;  // held: try again next frame
    ++next_;
    due_ = -1;
    // Hold on a tap/click so the release lands in its own frame first.
    if (!releases_.empty()) return;
  }
}

}  // namespace bh
