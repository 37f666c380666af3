#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace bh {

enum class SaveType : uint8_t { Int = 1, Float = 2, Text = 3 };

const char* SaveTypeName(SaveType t);

// One typed value of the save file: int32, float or text.
class SaveValue {
 public:
  SaveValue() = default;
  SaveValue(int32_t v) : v_(v) {}
  SaveValue(float v) : v_(v) {}
  SaveValue(std::string v) : v_(std::move(v)) {}
  SaveValue(const char* v) : v_(std::string(v)) {}

  SaveType type() const { return static_cast<SaveType>(v_.index() + 1); }
  template <class T> const T* Get() const { return std::get_if<T>(&v_); }
  // The value as a player would read it ("12", "0.5", "text").
  std::string ToString() const;
  bool operator==(const SaveValue& o) const = default;

 private:
  std::variant<int32_t, float, std::string> v_{int32_t(0)};
};

}  // namespace bh
