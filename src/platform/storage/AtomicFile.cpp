/*
 * Reads a file whole and replaces one by way of a synced temp file and a rename. Each system call
 * is checked at once, because the error text comes from errno. Write depends on its order: data on
 * disk, descriptor closed, rename, then folder sync.
 */
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace bh {
namespace {

// Call this before anything else that may change errno.
std::string Why(const std::string& what, const std::filesystem::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) ::close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Gives up the descriptor first, so the destructor cannot close it twice, and reports the error
  // that the destructor ignores.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

bool SyncDir(const std::filesystem::path& dir) {
  // A bare file name has an empty parent path, which means the current folder.
  Fd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return d.get() >= 0 && ::fsync(d.get()) == 0;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathOf(const std::filesystem::path& file) {
  std::filesystem::path t = file;
  t += ".tmp";
  return t;
}

SaveResult<std::string> AtomicFile::Read(const std::filesystem::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    SaveError e = errno == ENOENT ? SaveError::FileMissing : SaveError::ReadFailed;
    return SaveResult<std::string>::Fail(SaveStatus::Fail(e, Why("cannot open", file)));
  }
  std::string out;
  char buf[1 << 14];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SaveResult<std::string>::Fail(SaveStatus::Fail(SaveError::ReadFailed, Why("cannot read", file)));
    if (n == 0) break;
    out.append(buf, std::size_t(n));
  }
  return SaveResult<std::string>::Of(std::move(out));
}

SaveStatus AtomicFile::Write(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path tmp = TempPathOf(file);
  auto fail = [&](const std::string& what) {
    // The message is built before unlink, which may overwrite errno.
    SaveStatus s = SaveStatus::Fail(SaveError::WriteFailed, Why(what, tmp));
    ::unlink(tmp.c_str());
    return s;
  };
  // O_TRUNC drops what an interrupted write left behind; 0600 limits a new file to its owner.
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fd.get() < 0) return SaveStatus::Fail(SaveError::WriteFailed, Why("cannot create", tmp));
  if (!WriteAll(fd.get(), bytes)) return fail("cannot write");
  // Renaming before the sync could leave the final name on data that never reached the disk.
  if (::fsync(fd.get()) != 0) return fail("cannot sync");
  if (!fd.Close()) return fail("cannot close");
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot rename");
  // Without this the rename itself may not survive a power cut.
  if (!SyncDir(file.parent_path()))
    return SaveStatus::Fail(SaveError::WriteFailed, Why("cannot sync the folder of", file));
  return SaveStatus::Ok();
}

}  // namespace bh
