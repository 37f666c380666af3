#pragma once
// One writer thread for save files, so that a save's fsyncs do not hold the
// frame. Jobs run one at a time in the order they were queued: the files are
// written and synced exactly as a run of direct saves would write them.
#include <filesystem>
#include <functional>
#include <future>

#include "platform/storage/SaveStatus.h"

namespace bh {

class SaveWriter {
 public:
  using Ticket = std::shared_future<SaveStatus>;
  // Runs `job` (which writes `file`) after every job queued before it. With
  // eight jobs already waiting it first waits for one to finish.
  static Ticket Queue(const std::filesystem::path& file, std::function<SaveStatus()> job);
  // Returns once no job for `file` is waiting or running: reads see every
  // queued save. At once when called from a job itself.
  static void WaitFor(const std::filesystem::path& file);
  // Waits for every queued job; the program calls it before it returns.
  static void WaitAll();
};

}  // namespace bh
