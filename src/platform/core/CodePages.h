#pragma once
#include <cstddef>
#include <string>

namespace bh {

// Hands back the resident pages of a loaded library's machine code. Code pages
// are clean copies of the file: dropped, they come back from the page cache on
// their next use. Worth it for a large library used in bursts, such as the
// software GL driver's LLVM, whose start-up alone maps some 35 MB of it.
class CodePages {
 public:
  // Releases the executable, never-written mappings of every library whose
  // file name contains `library`; returns their size in bytes (0 off Linux).
  static std::size_t Release(const std::string& library);
};

}  // namespace bh
