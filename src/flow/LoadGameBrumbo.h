#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

// The referee of the train-monster mode: after a second it locks the
// first-person view, hides the jump button and starts one of three tunes;
// then it ends the match when the player passes z 1200 (win) or has no lives
// (game over), and drops a loot container every 5 s.
class LoadGameBrumbo : public bh::Component {
 public:
  int32_t _StateWin = 0;
  int32_t _StateLoose = 0;
  bool _StartGame = false;
  std::vector<bh::Ref<bh::GameObject>> _SpawnCoins;
  float _TimeSpawnCoins = 0;

  static constexpr double kStartDelay = 1;
  static constexpr float kWinZ = 1200;
  static constexpr float kDropInterval = 5;
  static constexpr int kTuneCount = 3;
  static constexpr const char* kMusicPath = "Brumbo/Sounds/bgMusic";
  static constexpr const char* kContainers[] = {"Brumbo/Objects/Chest", "Brumbo/Objects/Box",
                                                "Brumbo/Objects/Barrel"};

  void Start() override;
  void Update() override;

  bh::Coroutine _StartGameVoid();
  // Drops one container at a random spawn place.
  void _LoadCoinObject();
  // The scene change with an interstitial request once the overlay is up.
  void _LoadScene(const std::string& name);

 private:
  void EndTests();
  void LootTimer(float dt);
  bool warnedNoPlaces_ = false;
};
