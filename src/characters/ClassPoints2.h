#pragma once
#include "platform/core/Component.h"

// Marks a coin spawn point of the monster mode; only its object's position matters.
class ClassPoints2 : public bh::Component {};
