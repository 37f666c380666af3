#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Names the moving object the player rides on; the controller takes the
// first one in the scene.
class SpawnPlayer : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _ParentSpawnGameObject;
};
