/*
 * Keeps loaded templates in a list searched by path, shared by the direct and the coroutine route.
 * Start publishes this component through the static instance and empties the list.
 */
#include "state/PrefabS.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Prefab.h"

BH_SHARED_STATE(PrefabS) {
  r.Field(PrefabS::instance);
}

BH_COMPONENT(PrefabS) {}

void PrefabS::Start() {
  instance = this;
  _poolObjects.clear();
}

void PrefabS::OnDestroy() {
  // Clears the reference only while it is still this one; a newer component may have replaced it.
  if (instance.Get() == this) instance = nullptr;
}

// The pointer aims into the vector, so it must not be kept across a push_back.
const poolObjects* PrefabS::Lookup(const std::string& path) const {
  for (const auto& p : _poolObjects)
    if (p.name == path) return &p;
  return nullptr;
}

std::shared_ptr<bh::Prefab> PrefabS::_Load(const std::string& _prefabTmp) {
  if (const poolObjects* hit = Lookup(_prefabTmp)) return hit->_gameObject;
  auto prefab = engine().resources().Load<bh::Prefab>(_prefabTmp);
  // A null result is listed too, so a path that names nothing is not loaded again.
  _poolObjects.push_back(poolObjects{_prefabTmp, prefab});
  return prefab;
}

void PrefabS::_LoadAsync(const std::string& _prefabTmp, bh::vec3 _positionTmp, bh::quat _quaternionTmp) {
  StartCoroutine(AsyncLoadResources(_prefabTmp, _positionTmp, _quaternionTmp));
}

// Parameters are values because the coroutine can outlive the references _LoadAsync was given.
bh::Coroutine PrefabS::AsyncLoadResources(std::string _prefabTmp, bh::vec3 _positionTmp, bh::quat _quaternionTmp) {
  if (const poolObjects* hit = Lookup(_prefabTmp)) {
    Spawn(hit->_gameObject, _positionTmp, _quaternionTmp);
    co_return;
  }
  auto request = engine().resources().LoadAsync<bh::Prefab>(_prefabTmp);
  while (!request->isDone) co_await bh::NextFrame();
  _poolObjects.push_back(poolObjects{_prefabTmp, request->asset});
  Spawn(request->asset, _positionTmp, _quaternionTmp);
}

void PrefabS::Spawn(const std::shared_ptr<bh::Prefab>& prefab, bh::vec3 position, bh::quat rotation) {
  if (prefab) engine().Instantiate(*prefab, position, rotation);
}
