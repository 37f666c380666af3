/*
 * Opens the settings panel from a click or on release of the O key, with a click sound.
 */
#include "player/SetupIco.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "player/CanvasControll.h"
#include "state/PrefabS.h"

BH_COMPONENT(SetupIco) {}
BH_METHOD(SetupIco, _CLick);

void SetupIco::Update() {
  if (!engine().input().GetKeyUp(bh::Key::O)) return;
  // The key also shows the cursor, even when the panel is already open and _CLick returns early.
  if (CanvasControll* c = CanvasControll::instance.Get()) c->_showCursor();
  _CLick();
}

void SetupIco::_CLick() {
  if (_Setup) return;
  _Setup = engine().Instantiate("UI/CanvasSetup");
  if (PrefabS* loader = PrefabS::instance.Get())
    loader->_LoadAsync("Sounds/Standart/click", transform()->position(), bh::quat(1, 0, 0, 0));
}
