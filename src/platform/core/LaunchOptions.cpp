/*
 * Turns the command-line words into one LaunchOptions, or stops at the first bad word with a
 * message in error. The words are walked once from left to right: bare switches are tested first,
 * then a table of handlers checks and stores flags that take a value, and words without a leading
 * dash are collected as the command. Rules that involve two flags wait until the walk is over, so
 * flag order does not matter to them.
 */
#include "platform/core/LaunchOptions.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace bh {
namespace {

// The whole string must be the number: from_chars skips no spaces and reports overflow, and the
// pointer check refuses a tail, as in "12x".
bool ParseInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    // stod throws when there is no number and when it is out of range; both end as false. For
    // "1.5x" it uses 3 of 4 characters, which the length check refuses, and isfinite refuses "inf"
    // and "nan".
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string Usage() {
  return "usage: bluehunt [--scene NAME] [--device mobile|desktop] [--language NAME] [--headless]\n"
         "                [--frames N | --seconds S] [--fixed-dt S] [--seed N] [--save-dir DIR]\n"
         "                [--input-script FILE] [--screenshot FILE --at-frame N] [--width W --height H]\n"
         "                [--fullscreen] [--resources DIR] [--set KEY=VALUE]\n"
         "       bluehunt save dump|check [--save-dir DIR]\n"
         "--language NAME stands for the device language, by its English name: English, German,\n"
         "  Russian, French, Chinese, Japanese, Korean, Spanish, Turkish, Arabic, Portuguese\n"
         "  (any other name shows the English texts).\n";
}

std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  using Handler = std::function<bool(const std::string&)>;
  // Makes a checker that accepts min and above, so a min of 0 lets zero through. It holds a
  // reference to out and must not outlive that variable.
  auto positive = [](long long& out, long long min) {
    return [&out, min](const std::string& v) {
      long long n;
      if (!ParseInt(v, n) || n < min) return false;
      out = n;
      return true;
    };
  };
  long long frames = 0, seed = 0, width = o.width, height = o.height, atFrame = 1;
  double seconds = 0, fixedDt = 0;
  // Some handlers store before they check. That has no effect on the caller, because a false
  // result drops the whole of o. A repeated flag overwrites its earlier value, except --set, which
  // adds up.
  std::map<std::string, Handler> withValue = {
      {"--scene", [&](const std::string& v) { o.scene = v; return !v.empty(); }},
      {"--device", [&](const std::string& v) { o.device = v; return v == "mobile" || v == "desktop"; }},
      {"--language", [&](const std::string& v) { o.language = v; return !v.empty(); }},
      {"--frames", [&](const std::string& v) { return positive(frames, 1)(v) && (o.frames = frames, true); }},
      {"--seconds", [&](const std::string& v) {
         return ParseDouble(v, seconds) && seconds > 0 && (o.seconds = seconds, true);
       }},
      {"--fixed-dt", [&](const std::string& v) {
         // A step that rounds to nothing as a float would never reach the end of the run.
         return ParseDouble(v, fixedDt) && fixedDt >= kMinFixedDt && fixedDt <= kMaxFixedDt && (o.fixedDt = fixedDt, true);
       }},
      {"--seed", [&](const std::string& v) { return positive(seed, 0)(v) && (o.seed = seed, true); }},
      {"--save-dir", [&](const std::string& v) { o.saveDir = v; return !v.empty(); }},
      {"--resources", [&](const std::string& v) { o.resourcesDir = v; return !v.empty(); }},
      {"--input-script", [&](const std::string& v) { o.inputScript = v; return !v.empty(); }},
      {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
      {"--at-frame", [&](const std::string& v) { return positive(atFrame, 1)(v) && (o.screenshotFrame = atFrame, true); }},
      {"--width", [&](const std::string& v) { return positive(width, 16)(v) && width <= 16384 && (o.width = int(width), true); }},
      {"--height", [&](const std::string& v) { return positive(height, 16)(v) && height <= 16384 && (o.height = int(height), true); }},
      {"--set", [&](const std::string& v) {
         o.settingOverrides.push_back(v);
         auto eq = v.find('=');
         // The key must not be empty: "=5" is refused, while "a=" passes with an empty value.
         return eq != std::string::npos && eq > 0;
       }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") { o.headless = true; continue; }
    if (a == "--fullscreen") { o.fullscreen = true; continue; }
    // Replaces the command words gathered so far: "save dump --help" leaves just "help".
    if (a == "--help" || a == "-h") { o.command = {"help"}; continue; }
    std::string flag = a, value;
    bool inlineValue = false;
    // Splits at the first '=' only, so "--set=a=b" becomes the flag --set with the value "a=b".
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      flag = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    auto it = withValue.find(flag);
    if (it != withValue.end()) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) { error = Log::Escape(flag) + " needs a value"; return std::nullopt; }
        // The next word is the value whatever it looks like: "--scene --headless" asks for a scene
        // called "--headless".
        value = args[++i];
      }
      if (!it->second(value)) { error = "bad value for " + Log::Escape(flag) + ": \"" + Log::Escape(value) + "\""; return std::nullopt; }
      continue;
    }
    // Also catches "--headless=1", since switches match only as whole words.
    if (a.rfind("-", 0) == 0) { error = "unknown option " + Log::Escape(a); return std::nullopt; }
    o.command.push_back(a);
  }
  if (o.frames && o.seconds) { error = "--frames and --seconds exclude each other"; return std::nullopt; }
  // An equal frame is fine: --frames 5 with --at-frame 5 passes, 6 does not. A run limited by
  // --seconds has no frame count to compare with.
  if (!o.screenshot.empty() && o.frames && *o.frames < o.screenshotFrame) {
    error = "--at-frame " + std::to_string(o.screenshotFrame) + " comes after the last frame (--frames " +
            std::to_string(*o.frames) + ")";
    return std::nullopt;
  }
  return o;
}

}  // namespace bh
