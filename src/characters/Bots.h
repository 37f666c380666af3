#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/render/Animator.h"
#include "player/IDamageable.h"

// Base of every computer-controlled character: its agent and animator,
// exclusive animation switching, a reachability test, an instant teleport and
// health that shots reduce. Subclasses run their own state machines.
class Bots : public bh::Component, public IDamageable {
 public:
  bh::Ref<bh::NavMeshAgent> _NavMeshAgent;
  bh::Ref<bh::GameObject> _Model;
  int _State = 0;
  std::string AnimT2;
  bh::vec3 _PointGo{0};
  bh::NavMeshPath navMeshPath;
  bool _ControllBot = false;
  bh::Ref<bh::Animator> _Animator;
  int _valueLifes = 0;
  float _ValueSpeed = 0;

  // Health drops by the damage truncated toward zero; no clamping.
  void Damage(float damageTmp) final;
  // Subclasses call this first.
  void Start() override;
  virtual void SetAnimate(const std::string& AnimT);
  // True only when a complete path reaches the point; the agent's own path stays.
  virtual bool _CheckPath(bh::vec3 _tmpPosition);
  // Stops the agent and puts the character exactly at the point.
  virtual void _TeleporteT(bh::vec3 PosTeleport);
};
