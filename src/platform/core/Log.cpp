/*
 * Sends each log line to stderr, to a file that is rotated by size, and to registered sinks. All
 * of them share one state behind one mutex: Write escapes the text, writes it under the lock and
 * calls the sinks after letting go. Until OpenFile succeeds, and again after CloseFile, only
 * stderr and the sinks get lines. LogCapture is such a sink, bound to the lifetime of its object.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace bh {
namespace {

struct LogState {
  std::mutex mutex;
  std::filesystem::path file;
  std::ofstream out;
  std::size_t size = 0;
  std::size_t maxBytes = 1 << 20;
  bool echo = true;
  bool openFailReported = false;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};

// Built on first use, so logging also works while other files' globals are still being
// constructed.
LogState& S() {
  static LogState s;
  return s;
}

// Writes to stderr directly: callers hold the mutex, and Log::Error would lock it a second time.
void ReportOpenFailure(LogState& s) {
  if (s.openFailReported) return;
  s.openFailReported = true;
  std::cerr << "[error] cannot open log file " << Log::Escape(s.file.string()) << "; logging to stderr only\n";
}

// A rotation that cannot move the old file keeps appending to it: truncating would lose it.
void Rotate(LogState& s) {
  std::error_code ec;
  std::filesystem::path old = s.file;
  old += ".1";
  s.out.close();
  // Replaces an earlier ".1" file, so one old log is kept at most.
  std::filesystem::rename(s.file, old, ec);
  if (ec) {
    s.out.open(s.file, std::ios::app);
    s.size = 0;  // try again after another maxBytes
  } else {
    s.out.open(s.file, std::ios::trunc);
    s.size = 0;
  }
  if (!s.out.is_open()) ReportOpenFailure(s);
}

}  // namespace

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

std::string Log::Escape(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so that bytes from 0x80 up are not negative and UTF-8 text passes unchanged. Byte
    // 0x1b becomes "\x1b".
    auto c = static_cast<unsigned char>(ch);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else out += ch;
  }
  return out;
}

// One call, one line: names and paths from outside cannot forge further lines.
void Log::Write(Level level, const std::string& raw) {
  const std::string line = Escape(raw);
  std::map<int, Sink> sinks;
  {
    LogState& s = S();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == Level::Error ? "[error] " : "[info] ";
    if (s.echo) std::cerr << prefix << line << '\n';
    if (s.out.is_open()) {
      // 9 is the length of "[error] " plus the newline; an info line is counted one too long. With
      // maxBytes 1024 and size 1000, a line of 20 gives 1029 and rotates first.
      if (s.size + line.size() + 9 > s.maxBytes) Rotate(s);
      s.out << prefix << line << '\n';
      s.out.flush();
      s.size += line.size() + 9;
    }
    // Copied so that the sinks run unlocked and may themselves call AddSink or RemoveSink without
    // a deadlock.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::OpenFile(const std::filesystem::path& dir, std::size_t maxBytes) {
  LogState& s = S();
  std::lock_guard lock(s.mutex);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  s.out.close();
  s.file = dir / "bluehunt.log";
  s.maxBytes = maxBytes < 1024 ? 1024 : maxBytes;
  s.openFailReported = false;
  s.out.open(s.file, std::ios::app);
  if (!s.out.is_open()) ReportOpenFailure(s);
  // The file is opened for appending, so what an earlier run left counts towards the limit.
  s.size = std::filesystem::exists(s.file, ec) ? std::filesystem::file_size(s.file, ec) : 0;
  // A failed file_size returns a huge value, which would force a rotation at once.
  if (ec) s.size = 0;
}

void Log::CloseFile() {
  LogState& s = S();
  std::lock_guard lock(s.mutex);
  s.out.close();
}

void Log::SetEchoToStderr(bool on) {
  std::lock_guard lock(S().mutex);
  S().echo = on;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(S().mutex);
  // Ids are not reused, so a stale id cannot remove a newer sink.
  int id = S().nextSink++;
  S().sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(S().mutex);
  S().sinks.erase(id);
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](Log::Level, const std::string& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(const std::string& text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace bh

namespace bh {

std::string Log::CurrentExceptionText() {
  try {
    // Rethrows the exception in flight to learn its type; outside a catch handler this would end
    // the program.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace bh
