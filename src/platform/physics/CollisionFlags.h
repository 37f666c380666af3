#pragma once
#include <cstdint>

namespace bh {

// Where the last CharacterController::Move touched something.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
// True when any flag of `what` is set in `flags`.
inline bool HasFlag(CollisionFlags flags, CollisionFlags what) { return (flags & what) != CollisionFlags::None; }

}  // namespace bh
