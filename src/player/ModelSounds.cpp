/*
 * Plays step and kick sounds at the model's position through the shared PrefabS loader, and stays
 * silent when there is none.
 */
#include "player/ModelSounds.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "state/PrefabS.h"

BH_COMPONENT(ModelSounds) {}
BH_METHOD(ModelSounds, _Step);
BH_METHOD(ModelSounds, _Kick);

void ModelSounds::Awake() { _nextStep = engine().random().Range(0, kStepSounds); }

void ModelSounds::_Step() {
  // Advances before playing, so after step3 comes step0; the random start in Awake varies which
  // sound is heard first.
  _nextStep = (_nextStep + 1) % kStepSounds;
  Play("Sounds/Standart/Steps/step" + std::to_string(_nextStep));
}

void ModelSounds::_Kick() { Play("Sounds/Standart/punch"); }

void ModelSounds::Play(const std::string& path) {
  if (PrefabS* loader = PrefabS::instance.Get())
    loader->_LoadAsync(path, transform()->position(), bh::quat(1, 0, 0, 0));
}
