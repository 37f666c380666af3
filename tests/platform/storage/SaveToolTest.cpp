/*
 * Runs SaveTool::Run with argument lists as a command line would and judges it by its return code
 * and the text it writes to two string streams. The fixture gives the tool and File() the same
 * folder and settings, so a test prepares a save through SaveFile and then checks what the tool
 * says about it. In these cases 0 means success, 1 a missing or damaged file, and 2 bad arguments.
 */
#include <sstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "SaveTestUtil.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Settings.h"
#include "platform/core/ToolCommands.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SaveTool.h"

namespace bh {
namespace {

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.saveDir = test::FreshDir("save_tool").string();
    settings.Set("save_password", test::kPassword);
    settings.Set("save_file", "SaveFile.es3");
  }
  SaveFile File() const { return SaveFile::FromSettings(settings, options.saveDir); }
  // Both streams are emptied first, so out and err hold the text of the latest run alone.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return SaveTool::Run(args, options, settings, out, err);
  }
  LaunchOptions options;
  Settings settings;
  std::ostringstream out, err;
};

TEST_F(SaveToolTest, DumpPrintsEveryKeyWithTypeAndValue) {
  SaveRecord r;
  r.Set("_Money", SaveValue(int32_t(30)));
  r.Set("_Setup_Sensitivity", SaveValue(1.2f));
  r.Set("_Skin", SaveValue("Skins/\"Blue\""));
  ASSERT_TRUE(File().SaveAll(r));
  EXPECT_EQ(Run({"dump"}), 0);
  std::string text = out.str();
  EXPECT_NE(text.find("3 keys"), std::string::npos) << text;
  EXPECT_NE(text.find("_Money\tint\t30\n"), std::string::npos) << text;
  EXPECT_NE(text.find("_Setup_Sensitivity\tfloat\t1.2\n"), std::string::npos) << text;
  // Quotes inside a text value come out escaped, so the value cannot be mistaken for the quotes
  // around it.
  EXPECT_NE(text.find("_Skin\ttext\t\"Skins/\\\"Blue\\\"\"\n"), std::string::npos) << text;
}

TEST_F(SaveToolTest, CheckTellsWhetherFileAndBackupDecrypt) {
  SaveFile f = File();
  EXPECT_EQ(Run({"check"}), 1);
  EXPECT_NE(out.str().find("file missing"), std::string::npos);
  ASSERT_TRUE(f.SaveInt("k", 1));
  ASSERT_TRUE(f.CreateBackup());
  EXPECT_EQ(Run({"check"}), 0) << out.str();
  // Damage to the backup alone is enough to turn the result of check from 0 to 1.
  test::WriteBytes(f.backupPath(), "broken");
  EXPECT_EQ(Run({"check"}), 1);
  EXPECT_NE(out.str().find("damaged"), std::string::npos);
  EXPECT_EQ(Run({"dump"}), 0);  // the file itself is still fine
}

TEST_F(SaveToolTest, DumpOfDamagedFileFailsAndBadWordsShowUsage) {
  test::WriteBytes(File().path(), "broken");
  EXPECT_EQ(Run({"dump"}), 1);
  EXPECT_NE(err.str().find("damaged"), std::string::npos);
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"erase"}), 2);
  EXPECT_NE(err.str().find("usage"), std::string::npos);
}

TEST_F(SaveToolTest, RegisteredAsTheSaveCommand) { EXPECT_NE(ToolCommands::Find("save"), nullptr); }

}  // namespace
}  // namespace bh
