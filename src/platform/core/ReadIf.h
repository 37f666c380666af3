#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace bh {

// Reads j[key] into out when the key is there; a key left out keeps the default.
template <class T> void ReadIf(const nlohmann::json& j, const char* key, T& out, LoadContext& ctx) {
  if (j.contains(key)) FieldCodec<T>::Read(j[key], out, ctx);
}

}  // namespace bh
