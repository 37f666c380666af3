/*
 * Registers the belt entry's icon and count text as named fields.
 */
#include "items/ItemPoyas.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

BH_COMPONENT(ItemPoyas) { r.Field("_Image", &ItemPoyas::_Image).Field("_Text", &ItemPoyas::_Text); }
