/*
 * Packs a map of typed values into a flat byte string and unpacks it again. Encode writes a format
 * byte and an entry count, then a type byte, a length-prefixed key and a value per entry; Decode
 * walks the same layout through a bounds-checked reader and returns a record only when the bytes
 * fit it exactly. Both sides must change together, since an entry carries no total size to skip
 * by.
 */
#include "platform/storage/SaveRecord.h"

#include <cstring>

namespace bh {
namespace {

constexpr uint8_t kFormat = 1;

void PutU32(std::string& out, uint32_t v) {
  // Low byte first on any machine: 258 goes out as 02 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

// Reads from a byte string, failing (not throwing) past its end.
class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}
  bool U8(uint8_t& v) {
    if (pos_ + 1 > s_.size()) return false;
    v = uint8_t(s_[pos_++]);
    return true;
  }
  bool U32(uint32_t& v) {
    if (pos_ + 4 > s_.size()) return false;
    v = 0;
    // Without the uint8_t cast, a byte of 0x80 or more would sign-extend where char is signed and
    // set the higher bits too.
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(s_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool Bytes(std::string& v) {
    uint32_t n;
    // pos_ never passes the size, so this subtraction cannot wrap, while pos_ + n could where
    // size_t has 32 bits.
    if (!U32(n) || n > s_.size() - pos_) return false;
    v.assign(s_, pos_, n);
    pos_ += n;
    return true;
  }
  bool done() const { return pos_ == s_.size(); }

 private:
  const std::string& s_;
  std::size_t pos_ = 0;
};

bool ReadValue(Reader& r, SaveType type, SaveValue& out) {
  uint32_t bits;
  std::string text;
  switch (type) {
    case SaveType::Int:
      if (!r.U32(bits)) return false;
      out = SaveValue(static_cast<int32_t>(bits));
      return true;
    case SaveType::Float: {
      if (!r.U32(bits)) return false;
      float f;
      std::memcpy(&f, &bits, 4);
      out = SaveValue(f);
      return true;
    }
    case SaveType::Text:
      if (!r.Bytes(text)) return false;
      out = SaveValue(std::move(text));
      return true;
  }
  return false;
}

}  // namespace

const SaveValue* SaveRecord::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void SaveRecord::Merge(const SaveRecord& other) {
  for (auto& [k, v] : other.values_) values_[k] = v;
}

std::string SaveRecord::Encode() const {
  std::string out;
  out.push_back(char(kFormat));
  PutU32(out, uint32_t(values_.size()));
  for (auto& [key, v] : values_) {
    out.push_back(char(v.type()));
    PutU32(out, uint32_t(key.size()));
    out += key;
    if (auto* i = v.Get<int32_t>()) PutU32(out, uint32_t(*i));
    if (auto* f = v.Get<float>()) {
      uint32_t bits;
      std::memcpy(&bits, f, 4);
      PutU32(out, bits);
    }
    if (auto* t = v.Get<std::string>()) {
      PutU32(out, uint32_t(t->size()));
      out += *t;
    }
  }
  return out;
}

std::optional<SaveRecord> SaveRecord::Decode(const std::string& bytes) {
  Reader r(bytes);
  uint8_t format, type;
  uint32_t count;
  if (!r.U8(format) || format != kFormat || !r.U32(count)) return std::nullopt;
  SaveRecord rec;
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    SaveValue v;
    if (!r.U8(type) || type < 1 || type > 3 || !r.Bytes(key)) return std::nullopt;
    if (!ReadValue(r, static_cast<SaveType>(type), v)) return std::nullopt;
    // A key that comes twice keeps its last value.
    rec.values_[key] = std::move(v);
  }
  if (!r.done()) return std::nullopt;
  return rec;
}

}  // namespace bh
