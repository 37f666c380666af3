#pragma once
#include "items/ToolItem.h"

// A tool for the hand (blocks and locks check it by item key).
class key_blue : public ToolItem {};
