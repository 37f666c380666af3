#pragma once
#include <concepts>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace bh {

// Information and error lines to stderr and to a size-capped log file.
class Log {
 public:
  enum class Level { Info, Error };
  using Sink = std::function<void(Level, const std::string&)>;

  static void Info(const std::string& line);
  static void Error(const std::string& line);
  static void Write(Level level, const std::string& line);
  // Control characters as \n, \t, \xNN: every call writes exactly one line.
  static std::string Escape(const std::string& text);

  // Log file in `dir`; rotates to NAME.1 when it passes maxBytes.
  static void OpenFile(const std::filesystem::path& dir, std::size_t maxBytes = 1 << 20);
  static void CloseFile();
  static void SetEchoToStderr(bool on);
  // Extra receivers of every line (tests use one to read what was logged).
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // The message of the exception being handled ("unknown exception" for other types).
  static std::string CurrentExceptionText();

  // Runs fn; whatever it throws is logged as "Exception in WHAT: MESSAGE" and
  // swallowed, so game code cannot stop the frame. `what` is a string or a
  // callable making one (built only when something was thrown). True when fn
  // returned normally.
  template <class W, class F>
  static bool Guarded(W&& what, F&& fn) {
    try {
      fn();
      return true;
    } catch (...) {
      std::string text = CurrentExceptionText();
      if constexpr (std::invocable<W>) Error("Exception in " + std::string(what()) + ": " + text);
      else Error("Exception in " + std::string(what) + ": " + text);
      return false;
    }
  }
};

// Collects log lines while alive; for tests and tools.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace bh
