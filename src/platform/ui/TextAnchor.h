#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/ui/RichText.h"

namespace bh {

// Where a block of text sits in its box.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

inline TextAlign HorizontalOf(TextAnchor a) { return static_cast<TextAlign>(static_cast<int>(a) % 3); }
// 0 top, 0.5 middle, 1 bottom: the part of the free height above the block.
inline float VerticalOf(TextAnchor a) { return float(static_cast<int>(a) / 3) * 0.5f; }

// "MiddleCenter" or 0..8.
template <> struct FieldCodec<TextAnchor> {
  static void Read(const nlohmann::json& j, TextAnchor& out, LoadContext& ctx);
};
// "left", "center", "right" or 0..2.
template <> struct FieldCodec<TextAlign> {
  static void Read(const nlohmann::json& j, TextAlign& out, LoadContext& ctx);
};

}  // namespace bh
