#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "state/poolObjects.h"

// The scene's template loader: caches templates by path and spawns
// instances, loading a template asynchronously the first time.
class PrefabS : public bh::Component {
 public:
  static inline bh::Ref<PrefabS> instance;
  std::vector<poolObjects> _poolObjects;

  // The template (null when the path names none); the caller instantiates it.
  std::shared_ptr<bh::Prefab> _Load(const std::string& _prefabTmp);
  // Spawns an instance: in this frame when cached, else when the load is done.
  void _LoadAsync(const std::string& _prefabTmp, bh::vec3 _positionTmp, bh::quat _quaternionTmp = bh::quat(1, 0, 0, 0));
  bh::Coroutine AsyncLoadResources(std::string _prefabTmp, bh::vec3 _positionTmp, bh::quat _quaternionTmp);

  void Start() override;
  void OnDestroy() override;

 private:
  const poolObjects* Lookup(const std::string& path) const;
  void Spawn(const std::shared_ptr<bh::Prefab>& prefab, bh::vec3 position, bh::quat rotation);
};
