/*
 * Turns the skin, backpack and task lists into one string each for saving, and reads them back.
 * The writers put ":" between fields and ";" after each entry, without escaping, so names and
 * paths must contain neither character. The readers cut the text through Entries, check fields
 * with ParseInt, ParseFlag and SafeSkinPath, and pass an entry that fails a check to Skip, which
 * logs it joined up again.
 */
#include "state/SaveListForms.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

std::string Trimmed(const std::string& s) {
  // A string of nothing but blanks has to leave early, because the substr arithmetic below needs a
  // first position that exists.
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Joined(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? ":" : "") + fields[i];
  return out;
}

}  // namespace

std::vector<std::string> SaveListForms::Split(const std::string& s, char sep) {
  // Starting with one empty piece means the result is never empty: "" gives one piece, and
  // "a:1;b:2;" cut at ";" gives "a:1", "b:2" and a last empty one.
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

std::vector<std::vector<std::string>> SaveListForms::Entries(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  const auto pieces = Split(text, ';');
  // Text without any ";" comes back as a single piece and counts as no list. Otherwise the empty
  // piece after the last ";" stays in as an entry with one empty field, which the readers drop by
  // their field count.
  if (pieces.size() < 2) return out;
  for (const auto& p : pieces) out.push_back(Split(p, ':'));
  return out;
}

std::optional<int32_t> SaveListForms::ParseInt(const std::string& s) {
  std::string t = Trimmed(s);
  // from_chars does not accept a leading plus, so "+5" is cut to "5". "+-5" and a lone "+" keep
  // theirs and fail below.
  if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.erase(0, 1);
  int32_t v = 0;
  const char* end = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(t.data(), end, v);
  // The whole text must be used up: "12x" stops before the end and is refused, as is a value
  // outside int32.
  if (t.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::optional<bool> SaveListForms::ParseFlag(const std::string& s) {
  std::string t = Trimmed(s);
  // Going through unsigned char matters, since tolower is undefined for negative char values.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

bool SaveListForms::SafeSkinPath(const std::string& path) {
  if (!bh::Resources::IsSafePath(path)) return false;
  bh::Engine* e = bh::Engine::Current();
  // With no engine running only the form of the path is checked; with one, the path must also
  // resolve.
  return !e || e->resources().Resolve(path).has_value();
}

void SaveListForms::Skip(const char* key, const std::vector<std::string>& fields, const char* why) {
  bh::Log::Error(std::string("Saved ") + key + " entry \"" + Joined(fields) + "\" skipped: " + why);
}

std::string SaveListForms::WriteSkins(const std::vector<SkinClasses>& list) {
  std::string out;
  for (const auto& s : list) out += s._PrefabMaterialPath + ":" + FlagText(s.stateUnlock) + ";";
  return out;
}

std::string SaveListForms::WriteBackPack(const std::vector<BackPacks>& list) {
  std::string out;
  for (const auto& b : list) out += b._NameItem + ":" + std::to_string(b._Count) + ";";
  return out;
}

std::string SaveListForms::WriteTasks(const std::vector<Tasks>& list) {
  std::string out;
  for (const auto& t : list)
    out += std::to_string(t._IDtask) + ":" + std::to_string(t._Stars) + ":" + FlagText(t._Completed) + ";";
  return out;
}

std::vector<SkinClasses> SaveListForms::ReadSkins(const std::string& text) {
  std::vector<SkinClasses> out;
  for (const auto& f : Entries(text)) {
    // Too few fields is not logged, because the text's closing ";" produces such a piece in a
    // normal save.
    if (f.size() < 2) continue;
    const auto flag = ParseFlag(f[1]);
    if (!flag) Skip("_SkinDictionary", f, "the owned flag is not True or False");
    else if (!SafeSkinPath(f[0])) Skip("_SkinDictionary", f, "not a resource path");
    else out.push_back(SkinClasses{f[0], *flag});
  }
  return out;
}

std::vector<BackPacks> SaveListForms::ReadBackPack(const std::string& text) {
  std::vector<BackPacks> out;
  for (const auto& f : Entries(text)) {
    if (f.size() < 2) continue;
    const auto count = ParseInt(f[1]);
    if (!count) Skip("_BackPack", f, "the count is not a number");
    else out.push_back(BackPacks{f[0], *count});
  }
  return out;
}

void SaveListForms::ReadTasks(const std::string& text, std::vector<Tasks>& tasks) {
  for (const auto& f : Entries(text)) {
    if (f.size() < 3) continue;
    const auto id = ParseInt(f[0]);
    const auto stars = ParseInt(f[1]);
    const auto done = ParseFlag(f[2]);
    // All three fields are read before the task is touched, so a half-readable entry changes
    // nothing.
    if (!id || !stars || !done) {
      Skip("_Tasks", f, "the id, stars or completed flag does not read");
      continue;
    }
    // Only the first task with this id is updated; if the text repeats an id, its last readable
    // entry wins.
    auto it = std::find_if(tasks.begin(), tasks.end(), [&](const Tasks& t) { return t._IDtask == *id; });
    if (it == tasks.end()) continue;
    it->_Stars = *stars;
    it->_Completed = *done;
  }
}
