/*
 * Sends a SaveRecord through Encode and Decode and expects an equal record back, then gives Decode
 * damaged encodings and expects each to be refused.
 */
#include <gtest/gtest.h>

#include "platform/storage/SaveRecord.h"

namespace bh {
namespace {

TEST(SaveRecord, EncodeDecodeKeepsEveryTypeAndKey) {
  SaveRecord r;
  r.Set("_Money", SaveValue(int32_t(-2147483647 - 1)));
  r.Set("_Setup_Sensitivity", SaveValue(1.2f));
  // The explicit length 6 keeps the zero byte and what follows it; built from the bare literal,
  // the string would end after "a".
  r.Set("_SkinList", SaveValue(std::string("a\0b\n\xd0\x96", 6)));
  r.Set("", SaveValue(""));
  auto back = SaveRecord::Decode(r.Encode());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, r);
}

TEST(SaveRecord, DecodeRejectsMalformedBytes) {
  SaveRecord r;
  r.Set("k", SaveValue("value"));
  const std::string good = r.Encode();
  const std::string cases[] = {
      "",                                   // empty
      good.substr(0, good.size() - 1),      // cut short
      good + "x",                           // trailing bytes
      std::string("\x02") + good.substr(1), // unknown format
      std::string("\x01\x01\0\0\0\x09", 6), // unknown value type
      std::string("\x01\x01\0\0\0\x01\xff\xff\xff\x7f", 10),  // key longer than the data
  };
  for (const auto& c : cases) EXPECT_FALSE(SaveRecord::Decode(c)) << testing::PrintToString(c);
}

}  // namespace
}  // namespace bh
