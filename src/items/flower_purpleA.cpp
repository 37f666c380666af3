/*
 * Registers flower_purpleA with the price, item and single-copy fields of TradeObjects.
 */
#include "items/flower_purpleA.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(flower_purpleA) { r.Inherit<TradeObjects>(); }
