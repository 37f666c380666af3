/*
 * Opens one face of a font file in both FreeType and HarfBuzz and keeps the two handles until the
 * destructor. Load is the way to get a Font, and returns one only after both libraries could read
 * the file.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

namespace bh {

std::unique_ptr<Font> Font::Load(FT_Library library, const std::string& file, int faceIndex) {
  std::unique_ptr<Font> f(new Font());
  if (FT_New_Face(library, file.c_str(), faceIndex, &f->face_) != 0) {
    f->face_ = nullptr;
    Log::Error("Cannot open font " + file);
    return nullptr;
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
  if (!blob) {
    Log::Error("Cannot read font " + file);
    return nullptr;
  }
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // The HarfBuzz face holds its own reference to the blob, and the font to the face, so the local
  // references are dropped at once.
  hb_blob_destroy(blob);
  f->hb_ = hb_font_create(face);
  hb_face_destroy(face);
  f->upem_ = static_cast<int>(hb_face_get_upem(hb_font_get_face(f->hb_)));
  // upem_ is a divisor below and in UnitsToPixels, so it must stay above zero.
  if (f->upem_ <= 0) f->upem_ = 1000;
  // Shape in design units; callers scale the positions to their pixel size.
  hb_font_set_scale(f->hb_, f->upem_, f->upem_);
  hb_font_extents_t ext{};
  if (hb_font_get_h_extents(f->hb_, &ext)) {
    f->ascender_ = float(ext.ascender) / float(f->upem_);
    // HarfBuzz reports the descender as negative: -200 at 1000 units becomes 0.2.
    f->descender_ = -float(ext.descender) / float(f->upem_);
    f->lineGap_ = float(ext.line_gap) / float(f->upem_);
  }
  f->file_ = file;
  f->index_ = faceIndex;
  f->family_ = f->face_->family_name ? f->face_->family_name : "";
  return f;
}

Font::~Font() {
  if (hb_) hb_font_destroy(hb_);
  if (face_) FT_Done_Face(face_);
}

bool Font::HasGlyph(uint32_t codepoint) const {
  hb_codepoint_t g = 0;
  // Glyph 0 is the "missing glyph" box, so it counts as not having the character.
  return hb_font_get_nominal_glyph(hb_, codepoint, &g) && g != 0;
}

}  // namespace bh
