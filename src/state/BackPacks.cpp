/*
 * Changes an item's count with saturating addition; a negative n lowers it.
 */
#include "state/BackPacks.h"

#include "state/Saturating.h"

void BackPacks::_AddCount(int32_t n) { _Count = Saturating::Add(_Count, n); }
