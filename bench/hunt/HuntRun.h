#pragma once
// One headless run of "Game" for the hunt's frame benchmarks: the level's own
// monster (or more of its template, spread over the patrol points) after the
// start-up wait, with the player kept ahead of the nearest one.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class BlueMonster;
class FPSController;

class HuntRun {
 public:
  // Loads the level; with more than one bot, fills it up to `bots` monsters.
  HuntRun(const std::string& name, int bots);

  // Empty when the level lacks what the run needs.
  const std::string& error() const { return error_; }

  // One frame of 1/60 s; the hunt never ends mid-run.
  void Frame();

  // Monster frames in each state since the start, over all monsters.
  long long chasing() const { return chasing_; }
  long long walking() const { return walking_; }
  long long monsterFrames() const { return monsterFrames_; }
  // Every monster's and the player's position, weighted per axis: equal runs give equal sums.
  double PositionChecksum() const;

 private:
  void Fill(int bots);
  void KeepAhead();

  std::unique_ptr<bh::Engine> engine_;
  std::vector<BlueMonster*> bots_;
  FPSController* player_ = nullptr;
  std::string error_;
  long long chasing_ = 0, walking_ = 0, monsterFrames_ = 0;
};
