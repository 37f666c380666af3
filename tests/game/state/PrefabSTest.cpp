// The scene's template loader and spawned 3D sounds, over a resources folder of its own.
#include <fstream>

#include "StateFixture.h"
#include "platform/audio/AudioSource.h"
#include "player/FPSController.h"
#include "state/sound3D.h"
#include "platform/core/Prefab.h"

namespace bh::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a small resources folder, an engine that reads from it and one scene loader.
// Tests may add templates with Write while the engine runs.
class PrefabSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so templates written by one test do not
    // turn up in another.
    res = FreshDir(std::string("prefabs_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::copy_file(ResourcesDir() / "settings.json", res / "settings.json");
    Write("Test/Thing", R"({"name": "Thing"})");
    Write("Test/Sound", R"({"name": "Sound", "components": [{"type": "sound3D", "fields": {"_TimerLeft": 0.5}}]})");
    EngineConfig cfg;
    cfg.resourcesDir = res;
    engine = MakeEngine("prefabs_engine", std::move(cfg));
    loader = engine->CreateGameObject("Loader")->AddComponent<PrefabS>();
    // The loader registers itself when it starts, which takes one frame.
    Frames(1);
  }
  void TearDown() override {
    // The engine owns the objects, so loader dangles from here on.
    engine.reset();
  }
  // The path is given the way the loader takes it, without the file ending, and missing folders
  // are created first.
  void Write(const std::string& path, const std::string& json) {
    fs::create_directories((res / path).parent_path());
    std::ofstream(res / (path + ".prefab.json")) << json;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
  }
  // A destroyed object can stay in the engine's list for a while, so objects already marked for
  // destruction are left out.
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& o : engine->objects())
      if (o->name() == name && !o->IsDestroying()) ++n;
    return n;
  }
  // Places a player and publishes it in the static. Tests that need a distance to the player call
  // this before they spawn the sound.
  FPSController* PlayerAt(vec3 p) {
    GameObject* g = engine->CreateGameObject("Player");
    g->transform()->SetPosition(p);
    auto* c = g->AddComponent<FPSController>();
    c->SetEnabled(false);  // only its position matters here
    StaticS::_FPSController = c;
    return c;
  }
  fs::path res;
  std::unique_ptr<Engine> engine;
  PrefabS* loader = nullptr;
};

TEST_F(PrefabSTest, StartRegistersTheSceneLoader) {
  EXPECT_EQ(PrefabS::instance.Get(), loader);
  engine->Destroy(loader->gameObject());
  // Destruction takes effect during the frame. After it the static reference tests false instead
  // of pointing at a dead loader.
  Frames(1);
  EXPECT_FALSE(PrefabS::instance);
}

// A hit and a miss each take one entry in the pool, and asking again adds none. That is why the
// size goes from 1 to 2 and stays there after the second request for Test/Late.
TEST_F(PrefabSTest, LoadCachesHitsAndRemembersMisses) {
  auto first = loader->_Load("Test/Thing");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(loader->_Load("Test/Thing"), first);
  EXPECT_EQ(loader->_poolObjects.size(), 1u);

  EXPECT_EQ(loader->_Load("Test/Late"), nullptr);
  Write("Test/Late", R"({"name": "Late"})");
  EXPECT_EQ(loader->_Load("Test/Late"), nullptr) << "a miss is not tried again";
  EXPECT_EQ(loader->_poolObjects.size(), 2u);
  // This load goes past the loader's pool, which proves that the file is readable and that the
  // null above came from the remembered miss.
  EXPECT_NE(engine->resources().Load<Prefab>("Test/Late"), nullptr) << "the file is there now";
  EXPECT_EQ(loader->_Load("test/thing"), nullptr) << "paths are case-sensitive";
}

// An unknown template is loaded first and appears in the next frame. Once it is in the pool, the
// spawn happens inside the call, so the second count needs no frame in between.
TEST_F(PrefabSTest, FirstSpawnComesAFrameLaterTheSecondAtOnce) {
  loader->_LoadAsync("Test/Thing", vec3(1, 2, 3));
  EXPECT_EQ(Count("Thing"), 0);
  Frames(1);
  EXPECT_EQ(Count("Thing"), 1);
  EXPECT_EQ(engine->Find("Thing")->transform()->position(), vec3(1, 2, 3));
  loader->_LoadAsync("Test/Thing", vec3(0), EulerDeg(0, 90, 0));
  EXPECT_EQ(Count("Thing"), 2);
  EXPECT_EQ(loader->_poolObjects.size(), 1u);
}

// The second call comes before the first load has ended and finds no entry yet. Both therefore
// load and append, which leaves two entries for one path.
TEST_F(PrefabSTest, OverlappingFirstSpawnsEachLoadAndAppend) {
  loader->_LoadAsync("Test/Thing", vec3(0));
  loader->_LoadAsync("Test/Thing", vec3(0));
  Frames(1);
  EXPECT_EQ(Count("Thing"), 2);
  EXPECT_EQ(loader->_poolObjects.size(), 2u);
}

TEST_F(PrefabSTest, MissingTemplateSpawnsNothingAndIsRemembered) {
  loader->_LoadAsync("Test/Nothing", vec3(0));
  Frames(2);
  ASSERT_EQ(loader->_poolObjects.size(), 1u);
  EXPECT_EQ(loader->_poolObjects[0].name, "Test/Nothing");
  // The entry with a null template is the memory of the miss. The next call finds it and adds
  // nothing.
  EXPECT_EQ(loader->_poolObjects[0]._gameObject, nullptr);
  loader->_LoadAsync("Test/Nothing", vec3(0));
  EXPECT_EQ(loader->_poolObjects.size(), 1u);
}

TEST_F(PrefabSTest, SoundBeyondFifteenUnitsIsDroppedAtOnce) {
  PlayerAt(vec3(0));
  engine->Instantiate("Test/Sound", vec3(16, 0, 0));
  Frames(1);
  EXPECT_EQ(Count("Sound"), 0);
}

// A distance of exactly 15 still counts as near. After 20 frames 0.33 s have passed, after 40
// frames 0.67 s, so the 0.5 s end lies between the two checks.
TEST_F(PrefabSTest, SoundWithinFifteenUnitsPlaysForItsTime) {
  PlayerAt(vec3(0));
  engine->Instantiate("Test/Sound", vec3(0, 0, 15));
  Frames(20);
  EXPECT_EQ(Count("Sound"), 1);
  Frames(20);
  EXPECT_EQ(Count("Sound"), 0) << "gone after its 0.5 s";
}

// With no player there is no distance to measure, so even 500 units away the sound is kept.
TEST_F(PrefabSTest, SoundWithoutPlayerAlwaysStays) {
  engine->Instantiate("Test/Sound", vec3(500, 0, 0));
  Frames(2);
  EXPECT_EQ(Count("Sound"), 1);
}

TEST_F(PrefabSTest, StandardSoundTemplatesCarryAPlayingSound) {
  EngineConfig cfg;
  // A second engine with the default resources is needed here, because the fixture's own folder
  // holds only the two test templates.
  auto real = MakeEngine("prefabs_real", std::move(cfg));
  for (const char* p : {"Sounds/Standart/click", "Sounds/Standart/item", "Sounds/Standart/punch", "Sounds/Standart/coin",
                        "Sounds/Standart/Door", "Sounds/Standart/Weapons/gun-reload", "Sounds/Standart/Weapons/pistols",
                        "Sounds/Standart/Weapons/shotguns", "Sounds/Standart/Weapons/smgs",
                        "Sounds/Standart/Weapons/assaults"}) {
    GameObject* g = real->Instantiate(p);
    ASSERT_NE(g, nullptr) << p;
    EXPECT_NE(g->GetComponent<sound3D>(), nullptr) << p;
    auto* source = g->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << p;
    EXPECT_NE(source->clip, nullptr) << p;
  }
}

}  // namespace
}  // namespace bh::test
