#pragma once
#include <string>
#include <utility>

namespace bh {

// Why a save-file operation did not give a value.
enum class SaveError {
  None,
  FileMissing,    // no save file (or no backup) yet
  KeyMissing,     // the file holds no value under the key
  ReadFailed,     // the file exists but could not be read (permissions, I/O)
  Damaged,        // cannot be decrypted or parsed: tampered, truncated or another password
  WrongType,      // the key holds a value of another type
  WriteFailed,    // disk full, read-only directory, I/O error; the old file is kept
};

const char* SaveErrorName(SaveError e);

// Outcome of an operation without a value.
struct SaveStatus {
  SaveError error = SaveError::None;
  std::string message;

  bool ok() const { return error == SaveError::None; }
  explicit operator bool() const { return ok(); }
  static SaveStatus Ok() { return {}; }
  static SaveStatus Fail(SaveError e, std::string msg) { return {e, std::move(msg)}; }
};

// Outcome of a load: a value, or the reason there is none.
template <class T>
struct SaveResult {
  T value{};
  SaveStatus status;

  bool ok() const { return status.ok(); }
  explicit operator bool() const { return ok(); }
  SaveError error() const { return status.error; }
  static SaveResult Of(T v) { return {std::move(v), {}}; }
  static SaveResult Fail(SaveStatus s) { return {T{}, std::move(s)}; }
};

}  // namespace bh
