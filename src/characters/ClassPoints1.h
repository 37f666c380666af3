#pragma once
#include "platform/core/Component.h"

// Marks a safe point of fleeing bots; only its object's position matters.
class ClassPoints1 : public bh::Component {};
