/*
 * Turns chase changes into sounds: single clips are loaded at the owner's position, while the
 * music object is held by reference from the start of a chase until its end.
 */
#include "characters/MonsterSounds.h"

#include "platform/core/Engine.h"
#include "state/PrefabS.h"

void MonsterSounds::Play(const char* path) {
  if (PrefabS* loader = PrefabS::instance.Get()) loader->_LoadAsync(path, owner_.transform()->position());
}

void MonsterSounds::Chase(bool on) {
  // Chase is called every frame; without this test the growl would start again each time.
  if (on == chasing_) return;
  chasing_ = on;
  if (on) {
    Play(kGrowlPath);
    if (!tension_) tension_ = owner_.engine().Instantiate(kTensionPath);
  } else if (bh::GameObject* music = tension_.Get()) {
    bh::Remove(music);
    tension_ = nullptr;
  }
}

void MonsterSounds::Catch() {
  Play(kRoarPath);
  Chase(false);
}

bh::Coroutine MonsterSounds::Steps(std::function<bool()> moving) {
  while (true) {
    co_await bh::Wait(kStepInterval);
    if (moving()) Play(kStepPath);
  }
}
