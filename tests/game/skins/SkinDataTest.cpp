/*
 * Writes one-component skin templates to disk and loads them back, to pin which field values get a
 * whole template refused.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "player/SkinData.h"

namespace bh::test {
namespace {

// A skin template written into a folder of its own; read back through the resources.
std::unique_ptr<SkinData> LoadWith(const std::string& fields) {
  auto dir = FreshDir("skindata");
  std::filesystem::create_directories(dir / "Skins");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "Skins" / "x.prefab.json")
      << R"({"name": "x", "components": [{"type": "SkinData", "fields": )" << fields << "}]}";
  // The Resources object dies on return, so the loaded data must not depend on it.
  Resources res(dir);
  return SkinData::Load(res, "Skins/x");
}

TEST(SkinData, PricesAndStatsThatAreNegativeOrNotNumbersAreRefused) {
  const char* bad[] = {
      R"({"moneyToUnlock": -5, "lifes": 3})", R"({"lifes": "many"})", R"({"speed": -1})",
      R"({"power": null})",                  R"({"coolDown": [1]})", R"({"jumpHeight": true})",
  };
  for (const char* fields : bad) {
    SCOPED_TRACE(fields);
    LogCapture log;
    EXPECT_FALSE(LoadWith(fields));
    EXPECT_TRUE(log.Contains("Skins/x")) << "the log line names the file";
    EXPECT_TRUE(log.Contains("refused") || log.Contains("SkinData."));
  }
  // Zero is accepted for price and power; only values below it are refused.
  auto good = LoadWith(R"({"moneyToUnlock": 0, "lifes": 4, "speed": 4.5, "power": 0, "coolDown": 2, "jumpHeight": 1})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->lifes, 4);
  EXPECT_FLOAT_EQ(good->speed, 4.5f);
}

}  // namespace
}  // namespace bh::test
