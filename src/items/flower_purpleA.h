#pragma once
#include "items/TradeObjects.h"

// A trading stand that sells a flower; nothing beyond the stand.
class flower_purpleA : public TradeObjects {};
