/*
 * Registers the listener type with an empty body, so no fields are bound.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/ComponentRegistry.h"

namespace bh {

BH_COMPONENT(AudioListener) {}

}  // namespace bh
