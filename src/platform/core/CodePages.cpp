/*
 * Finds a library's code mappings by reading the process's own memory map and tells the kernel to
 * drop their resident pages, adding up the sizes.
 */
#include "platform/core/CodePages.h"

#include <fstream>
#include <sstream>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace bh {

std::size_t CodePages::Release(const std::string& library) {
  std::size_t bytes = 0;
#if defined(__linux__)
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream in(line);
    std::string range, perms, offset, device, inode, path;
    in >> range >> perms >> offset >> device >> inode >> path;
    // Only private read-and-execute file mappings: their pages are never
    // written (shared libraries are position independent), so dropping one
    // loses nothing.
    const std::size_t slash = path.rfind('/');
    // Searching from slash + 1 matches the file name only, not its folders. An empty name is
    // refused because it would match every library.
    if (perms != "r-xp" || slash == std::string::npos || library.empty() ||
        path.find(library, slash + 1) == std::string::npos)
      continue;
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos) continue;
    const unsigned long from = std::stoul(range.substr(0, dash), nullptr, 16);
    const unsigned long to = std::stoul(range.substr(dash + 1), nullptr, 16);
    // The sum counts address range, not pages that were resident: 1000-3000 in hex adds 8192
    // bytes. A refused range adds nothing.
    if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) bytes += to - from;
  }
#else
  (void)library;
#endif
  return bytes;
}

}  // namespace bh
