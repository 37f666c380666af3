/*
 * Plays the click at a component's position through the scene's PrefabS, in one of two ways.
 */
#include "state/ClickSound.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "state/PrefabS.h"

namespace {

// A missing loader is logged and returned as null, and the callers then play nothing.
PrefabS* Loader() {
  PrefabS* loader = PrefabS::instance.Get();
  if (!loader) bh::Log::Error(std::string("No PrefabS in the scene for ") + ClickSound::kPath);
  return loader;
}

}  // namespace

void ClickSound::Play(const bh::Component& at) {
  if (PrefabS* loader = Loader()) loader->_LoadAsync(kPath, at.transform()->position());
}

void ClickSound::PlayOnLoader(const bh::Component& at) {
  // The coroutine is started on the loader, not on the pressed component, which may be removed
  // right after.
  if (PrefabS* loader = Loader())
    loader->StartCoroutine(loader->AsyncLoadResources(kPath, at.transform()->position(), bh::quat(1, 0, 0, 0)));
}
