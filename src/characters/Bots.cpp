/*
 * Start caches the animator and agent that the other methods work through, so a subclass must run
 * it first; until then _CheckPath returns false.
 */
#include "characters/Bots.h"

#include "platform/core/ComponentRegistry.h"
#include "player/AnimFlags.h"

BH_COMPONENT(Bots) {
  r.Field("_Model", &Bots::_Model)
      .Field("_State", &Bots::_State)
      .Field("_valueLifes", &Bots::_valueLifes)
      .Field("_ValueSpeed", &Bots::_ValueSpeed);
}

void Bots::Start() {
  if (bh::GameObject* model = _Model.Get()) {
    bh::Animator* a = model->GetComponent<bh::Animator>();
    _Animator = a ? a : model->GetComponentInChildren<bh::Animator>();
  }
  navMeshPath = bh::NavMeshPath();
  _NavMeshAgent = GetComponent<bh::NavMeshAgent>();
  if (bh::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->speed = _ValueSpeed;
}

// Repeating the current name returns early, so a call every frame reaches the animator only when
// the name changes.
void Bots::SetAnimate(const std::string& AnimT) {
  if (AnimT == AnimT2) return;
  AnimT2 = AnimT;
  AnimFlags::SetOnly(_Animator.Get(), AnimT);
}

bool Bots::_CheckPath(bh::vec3 _tmpPosition) {
  bh::NavMeshAgent* agent = _NavMeshAgent.Get();
  if (!agent) return false;
  navMeshPath.ClearCorners();
  // Only whether the path is complete is asked: its corners are not worked out.
  return agent->CalculatePathStatus(_tmpPosition, navMeshPath) &&
         navMeshPath.status == bh::NavMeshPathStatus::PathComplete;
}

void Bots::_TeleporteT(bh::vec3 PosTeleport) {
  if (bh::NavMeshAgent* agent = _NavMeshAgent.Get()) {
    agent->isStopped = true;
    agent->ResetPath();
    agent->Warp(PosTeleport);
    agent->SetDestination(PosTeleport);
  }
  // Outside the agent check, so a bot without an agent is moved too.
  transform()->SetPosition(PosTeleport);
}

// The cast drops the fraction: 10 lives hit by 2.9 become 8, and a hit of 0.9 costs nothing.
void Bots::Damage(float damageTmp) { _valueLifes -= static_cast<int>(damageTmp); }
