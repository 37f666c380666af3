// Dropping a library's code pages must leave the library working: the pages
// come back from the file on their next use.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/CodePages.h"

namespace bh {
namespace {

// Resident kB of the executable mappings of libraries named like `library`.
long ResidentCodeKb(const std::string& library) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool code = false;
  long kb = 0;
  while (std::getline(smaps, line)) {
    std::istringstream in(line);
    std::string first, perms, offset, device, inode, path;
    in >> first >> perms >> offset >> device >> inode >> path;
    if (first.find('-') != std::string::npos && !perms.empty() && perms.size() == 4) {
      code = perms == "r-xp" && path.find(library) != std::string::npos;
    } else if (code && first == "Rss:") {
      kb += std::stol(perms);
    }
  }
  return kb;
}

TEST(CodePagesTest, ReleasedCodeRunsAgainFromTheFile) {
  volatile double x = 0.3;
  const double erf = std::erf(x), lgamma = std::lgamma(x + 2);  // libm code, which the counting below does not use
  ASSERT_GT(ResidentCodeKb("libm.so"), 0);
  EXPECT_GT(CodePages::Release("libm.so"), 0u);
  EXPECT_EQ(ResidentCodeKb("libm.so"), 0) << "the mapped pages stayed";
  EXPECT_EQ(std::erf(x), erf);
  EXPECT_EQ(std::lgamma(x + 2), lgamma);
  const std::string text = std::to_string(12345);
  EXPECT_GT(CodePages::Release("libstdc++"), 0u);
  // Strings, streams and exceptions all run through the released code.
  std::ostringstream out;
  out << text << ' ' << 6.5;
  EXPECT_EQ(out.str(), "12345 6.5");
  EXPECT_THROW(throw std::runtime_error("after release"), std::runtime_error);
}

TEST(CodePagesTest, ANameNoLibraryHasReleasesNothing) {
  EXPECT_EQ(CodePages::Release("libNoSuchThing"), 0u);
  EXPECT_EQ(CodePages::Release("/"), 0u);
  EXPECT_EQ(CodePages::Release(""), 0u);
}

}  // namespace
}  // namespace bh
