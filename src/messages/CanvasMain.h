#pragma once
#include "platform/core/Component.h"

// Marks the main interface canvas of a scene so others can find it by type.
class CanvasMain : public bh::Component {};
