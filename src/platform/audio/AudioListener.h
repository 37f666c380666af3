#pragma once
#include "platform/core/Component.h"

namespace bh {

// Where the player hears from; goes on the camera. The first active one counts.
class AudioListener : public Component {};

}  // namespace bh
