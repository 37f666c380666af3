#pragma once

// What the use key acts on (world items), found on the object in front of the
// camera. The player's layer sits below the item classes, so it knows them by
// this alone; the act itself is the item's tap (OnMouseDown, its reach test).
class IUsable {
 public:
  virtual ~IUsable() = default;
};
