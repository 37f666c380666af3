#include "platform/storage/SaveWriter.h"

#include "platform/core/SharedState.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>


namespace bh {
namespace {

thread_local bool tOnWriter = false;
constexpr std::size_t kMaxQueued = 8;

struct Job {
  std::filesystem::path file;
  std::packaged_task<SaveStatus()> task;
};

struct WriterState {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;
  std::map<std::filesystem::path, int> pending;  // queued or running, per file
  std::unique_ptr<std::thread> thread;

  WriterState() { pthread_atfork(&BeforeFork, &AfterForkParent, &AfterForkChild); }


  // A forked child has no writer thread and must not write the parent's queue
  // again: it starts empty (the mutex is held across the fork, so the copy is whole).
  static void BeforeFork();
  static void AfterForkParent();
  static void AfterForkChild();

  void Run() {
    tOnWriter = true;
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return !jobs.empty(); });
      Job job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      job.task();  // errors are logged by the job and kept in its ticket
      lock.lock();
      if (--pending[job.file] == 0) pending.erase(job.file);
      changed.notify_all();
    }
  }
};

// Never destroyed: joining a thread from a static destructor at exit could
// wait on libraries that are already gone.
WriterState& W() {
  static WriterState* w = new WriterState;
  return *w;
}

// No exit handler drains the queue: at exit the libraries a job uses may be
// gone while it runs. The program waits for the last save before it returns
// (AppLauncher's launch task finish calls WaitAll).
void StartThread(WriterState& w) { w.thread = std::make_unique<std::thread>([&w] { w.Run(); }); }

void WriterState::BeforeFork() { W().mutex.lock(); }
void WriterState::AfterForkParent() { W().mutex.unlock(); }
void WriterState::AfterForkChild() {
  WriterState& w = W();
  (void)w.thread.release();  // the parent's thread; it does not exist here
  // Its wait on `changed` was copied too and would stall every notify: a fresh one.
  new (&w.changed) std::condition_variable();
  w.jobs.clear();
  w.pending.clear();
  w.mutex.unlock();
}

}  // namespace

SaveWriter::Ticket SaveWriter::Queue(const std::filesystem::path& file, std::function<SaveStatus()> job) {
  WriterState& w = W();
  std::packaged_task<SaveStatus()> task(std::move(job));
  Ticket ticket = task.get_future().share();
  {
    std::unique_lock lock(w.mutex);
    if (!w.thread) StartThread(w);
    // Saving faster than the disk writes waits here rather than growing the
    // queue (and the wait at exit) without end.
    if (!tOnWriter) w.changed.wait(lock, [&w] { return w.jobs.size() < kMaxQueued; });
    ++w.pending[file];
    w.jobs.push_back({file, std::move(task)});
  }
  w.changed.notify_all();
  return ticket;
}

void SaveWriter::WaitFor(const std::filesystem::path& file) {
  if (tOnWriter) return;
  WriterState& w = W();
  std::unique_lock lock(w.mutex);
  w.changed.wait(lock, [&] { return w.pending.find(file) == w.pending.end(); });
}

void SaveWriter::WaitAll() {
  if (tOnWriter) return;
  WriterState& w = W();
  std::unique_lock lock(w.mutex);
  w.changed.wait(lock, [&] { return w.pending.empty(); });
}

}  // namespace bh

// A fresh "process" (tests, tools) starts with no save of the last one still
// being written, and none is left running into the program's exit.
BH_SHARED_STATE(SaveWriter) { r.Reset(&bh::SaveWriter::WaitAll); }
