/*
 * Registers drinkSmall on SpeedBoostItem, which supplies its use and limits.
 */
#include "items/drinkSmall.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(drinkSmall) { r.Inherit<SpeedBoostItem>(); }
