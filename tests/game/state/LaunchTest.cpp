// The whole program: a headless match, then the save tool reading the record.
#include <vector>

#include "StateFixture.h"
#include "platform/core/AppLauncher.h"

namespace bh::test {
namespace {

// Takes the arguments by value because it puts the program name in front of them. The pointers are
// collected after that insert, which may move the strings, and they stay valid because args
// outlives the call to Main.
int RunProgram(std::vector<std::string> args) {
  args.insert(args.begin(), "bluehunt");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return AppLauncher::Main(int(argv.size()), argv.data());
}

class LaunchTest : public ::testing::Test {
 protected:
};

TEST_F(LaunchTest, HeadlessMatchLeavesEveryKeyOfTheRecordWithStartValues) {
  const std::string dir = FreshDir("launch").string();
  // The match must end by itself with code 0 before the tool runs, since the dump reads the record
  // that this run left in dir.
  ASSERT_EQ(RunProgram({"--headless", "--scene", "TestMatch", "--seconds", "5", "--save-dir", dir}), 0);
  EXPECT_EQ(StaticS::_Device, "desktop") << "desktop builds default to keyboard and mouse";

  ::testing::internal::CaptureStdout();
  // Only the dump runs under capture, so output of the match cannot satisfy the searches below.
  const int code = RunProgram({"save", "dump", "--save-dir", dir});
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("11 keys"), std::string::npos) << out;
  // Each expected line holds key, type and value parted by tabs. The closing line break keeps a 0
  // from matching the start of a longer value.
  for (const char* line : {"_TaskCurrentID\tint\t0\n", "_LevelPlayer\tint\t0\n", "_Money\tint\t0\n",
                           "_PrefabPlayer\ttext\t\"Skins/Players/0\"\n", "_PrefabPlayerBody\ttext\t\"Skins/Players/0\"\n",
                           "_PrefabPlayerLegs\ttext\t\"Skins/Players/0\"\n", "_Setup_Sensitivity\tfloat\t1\n",
                           "_Setup_FPS_view\tint\t0\n", "_SkinDictionary\ttext\t\"\"\n", "_BackPack\ttext\t\"\"\n",
                           "_Tasks\ttext\t\"\"\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
}

TEST_F(LaunchTest, DeviceAndLanguageComeFromTheCommandLine) {
  const std::string dir = FreshDir("launch_flags").string();
  ASSERT_EQ(RunProgram({"--headless", "--scene", "Empty", "--frames", "1", "--device", "mobile", "--language",
                        "German", "--save-dir", dir}),
            0);
  // The settings are statics, so they can still be read after Main has returned.
  EXPECT_EQ(StaticS::_Device, "mobile");
  EXPECT_EQ(StaticS::_Language, "German");
  EXPECT_EQ(Personal::_BannerYandex, "R-M-2461187-1");
  EXPECT_EQ(Personal::_RewadYandex, "R-M-2461187-3");
  EXPECT_EQ(Personal::_linkPolicy, "https://bluehunt.example.com/privacy");
}

}  // namespace
}  // namespace bh::test
