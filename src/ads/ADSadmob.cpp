/*
 * Registers the inert adapter with the switches it inherits from ClassAD.
 */
#include "ads/ADSadmob.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ADSadmob) { r.Inherit<ClassAD>(); }
