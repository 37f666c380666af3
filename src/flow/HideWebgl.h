#pragma once
#include "platform/core/Component.h"

// Marks objects that a browser build would leave out; no behaviour here.
class HideWebgl : public bh::Component {};
