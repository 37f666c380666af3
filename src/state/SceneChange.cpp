/*
 * Plays a scene change as one coroutine: the before step, the overlay, the after step, the wait,
 * then the load. The factory functions only build step pairs, which _LoadScene hands to Run.
 */
#include "state/SceneChange.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/PrefabS.h"
#include "state/StaticS.h"

long long SceneChange::_LoadScene(bh::Component& owner, const std::string& name, SceneChangeSteps steps) {
  return owner.StartCoroutine(Run(name, std::move(steps)));
}

// Name and steps are taken by value so that they live in the coroutine's frame across the wait.
bh::Coroutine SceneChange::Run(std::string name, SceneChangeSteps steps) {
  if (steps.before) steps.before();
  StaticS::_CreateLoading();
  if (steps.after) steps.after();
  co_await bh::Wait(kWaitSeconds);
  if (bh::Engine* engine = bh::Engine::Current()) engine->LoadScene(name);
}

SceneChangeSteps SceneChange::ClickFirst(bh::Component& owner) {
  bh::Ref<bh::GameObject> source = owner.gameObject();
  // Captures a Ref, not the owner itself, and looks it up only when the step runs.
  return {[source] {
            bh::GameObject* obj = source.Get();
            PrefabS* loader = PrefabS::instance.Get();
            if (!obj) return;
            if (!loader) {
              bh::Log::Error("No PrefabS in the scene for " + std::string(kClickSound));
              return;
            }
            loader->_LoadAsync(kClickSound, obj->transform()->position());
          },
          {}};
}

SceneChangeSteps SceneChange::EmptyBackpackFirst() {
  return {[] { StaticS::_BackPack.clear(); }, {}};
}

SceneChangeSteps SceneChange::After(std::function<void()> fn) { return {{}, std::move(fn)}; }
