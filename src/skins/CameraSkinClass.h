#pragma once
#include "platform/core/Component.h"

// Marks the shop's preview camera, so the after-render callback knows its shot.
class CameraSkinClass : public bh::Component {};
