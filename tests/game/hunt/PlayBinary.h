#pragma once
// Runs the real game binary headless with an input script, from a fresh save
// folder, and reads back what it logged and saved.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace bh::test {

struct Outcome {
  int code = -1;
  std::string output;
};

inline Outcome Shell(const std::string& cmd) {
  Outcome r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Offline on every machine: no probe page, so no ad covers the run.
// `extra` adds flags, e.g. a fixed "--seed N" where the monster's rounds must repeat.
inline Outcome PlayScript(const std::string& exe, const std::string& scriptPath, const std::filesystem::path& save,
                          int seconds = 200, const std::string& extra = "") {
  return Shell(exe + " --headless --seconds " + std::to_string(seconds) + (extra.empty() ? "" : " " + extra) +
               " --language English --set probe_address= --save-dir " + save.string() + " --input-script " +
               scriptPath);
}

// The scenes in the order they were loaded, a reload of the same scene counted once.
inline std::vector<std::string> Scenes(const std::string& log) {
  std::vector<std::string> out;
  const std::string mark = "Scene \"";
  for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    size_t end = log.find('"', at + mark.size());
    std::string rest = log.substr(end, 9);
    if (rest != "\" loaded\n" && rest.rfind("\" loaded", 0) != 0) continue;
    std::string name = log.substr(at + mark.size(), end - at - mark.size());
    if (out.empty() || out.back() != name) out.push_back(name);
  }
  return out;
}

inline std::string Dump(const std::string& exe, const std::filesystem::path& save) {
  return Shell(exe + " save dump --save-dir " + save.string()).output;
}

}  // namespace bh::test
