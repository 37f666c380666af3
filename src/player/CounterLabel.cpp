/*
 * Writes a number into the label, or does nothing when no text is set.
 */
#include "player/CounterLabel.h"

#include <string>

void CounterLabel::Show(int32_t value) {
  if (bh::Text* t = _text.Get()) t->text = std::to_string(value);
}
