/*
 * Registers text3Dprice and binds the label that TradeObjects::ShowPrice fills.
 */
#include "items/text3Dprice.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/TextMesh.h"

BH_COMPONENT(text3Dprice) { r.Field("_LabelText", &text3Dprice::_LabelText); }
