#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace bh {

class TextEngine;

// A label: plain or rich text, shaped and wrapped inside its rectangle.
class Text : public Graphic {
 public:
  std::string text;
  std::string font = "Arial.ttf";
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;  // false: lines run past the right edge
  float lineSpacing = 1;

  void Populate(UiBatch& batch, const UiRect& rect, float scale) override;
  // Layout for a width in canvas units (0: unlimited), cached until something changes.
  const TextLayoutResult& Layout(float width, float scale = 1);
  // Size the text wants, in canvas units.
  float preferredWidth();
  float preferredHeight();

 private:
  TextEngine& textEngine() const;
  TextSettings Settings(float width, float scale);
  struct Key {
    std::string text, font;
    float px = 0, width = 0, lineSpacing = 0;
    int align = 0;
    bool rich = false, wrap = false;
    bool operator==(const Key&) const = default;
  };
  Key cachedKey_;
  bool cached_ = false;
  TextLayoutResult layout_;
};

// Adds the glyph quads of a laid-out text whose top-left is at origin (pixels, y up).
void EmitGlyphs(TextEngine& engine, const TextLayoutResult& layout, vec2 origin, vec4 color, UiBatch& batch);

}  // namespace bh
