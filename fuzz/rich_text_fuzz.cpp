// Rich text of UI labels (align, size, colour, line breaks).
#include "FuzzSupport.h"
#include "platform/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text = bh::fuzz::Bytes(data, size);
  (void)bh::RichText::Parse(text, true);
  (void)bh::RichText::Strip(text);
  return 0;
}
