#pragma once
#include "platform/core/Component.h"

// Marks a patrol point of the hunter, a run point of fleeing bots; only its object's position matters.
class ClassPoints0 : public bh::Component {};
