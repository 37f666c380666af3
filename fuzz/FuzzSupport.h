#pragma once
// Shared set-up of the fuzz targets: quiet logging and the password the save
// seeds are written with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace bh::fuzz {

inline constexpr const char* kSavePassword = "fuzz-password";

inline std::string Bytes(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Every rejected input logs a line; echoing them would be most of the run time.
inline void QuietLog() { Log::SetEchoToStderr(false); }

}  // namespace bh::fuzz
