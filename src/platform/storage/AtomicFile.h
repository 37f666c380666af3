#pragma once
#include <filesystem>
#include <string>

#include "platform/storage/SaveStatus.h"

namespace bh {

// Whole-file reads and crash-safe replacement: write a temp file beside the
// target, fsync it, rename it over the target, fsync the directory. A crash at
// any point leaves the old file or the new one, never a mix.
class AtomicFile {
 public:
  // FileMissing, ReadFailed, or the bytes.
  static SaveResult<std::string> Read(const std::filesystem::path& file);
  // WriteFailed (the target untouched) or Ok.
  static SaveStatus Write(const std::filesystem::path& file, const std::string& bytes);
  static std::filesystem::path TempPathOf(const std::filesystem::path& file);
};

}  // namespace bh
