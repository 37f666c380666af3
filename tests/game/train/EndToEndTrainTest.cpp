// The train mode played by the real binary from a fresh save folder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PlayBinary.h"

namespace bh::test {
namespace {

TEST(TrainEndToEnd, FromTheLobbyRoomToGameOverWithoutFightingBack) {
  auto save = FreshDir("e2e_train_lose");
  Outcome r = PlayScript(BLUEHUNT_EXE, std::string(TRAIN_SCRIPTS) + "/lose.txt", save);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Scenes(r.output),
            (std::vector<std::string>{"Policy", "Main", "Lobby", "GameBrumbo", "GameOver", "Main"}))
      << r.output;
  std::string dump = Dump(BLUEHUNT_EXE, save);
  EXPECT_NE(dump.find("_LevelPlayer\tint\t0"), std::string::npos) << dump;
}

}  // namespace
}  // namespace bh::test
