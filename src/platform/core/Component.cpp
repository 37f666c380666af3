/*
 * Ties a component to its object and engine: enabling, coroutines and clean-up all go through
 * owner_ to the engine or its scheduler.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace bh {

Component::~Component() {
  // Each step reaches the engine through owner_, so a component without an owner skips them all.
  if (owner_) owner_->engine().UnhookComponent(this);
  if (indexBucket_ && owner_) owner_->engine().UnindexComponent(this);
  if (!sequences_.empty() && owner_) owner_->engine().scheduler().StopAll(*this);
}

Transform* Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

namespace {
Coroutine RemoveAfter(GameObject* obj, float seconds) {
  co_await Wait(seconds);
  Remove(obj);
}
}  // namespace

// The timer is a coroutine of this component: StopAllCoroutines or the component's destruction
// cancels the removal, and on an inactive object it never starts.
void Component::DestroyAfter(float seconds) { StartCoroutine(RemoveAfter(gameObject(), seconds)); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Comes before the check below, so it also happens while the object is inactive or loading, when
  // otherwise only the flag changes.
  if (on) owner_->engine().MarkStartDue();
  if (!owner_->activeInHierarchy() || owner_->loading_) return;
  if (on) owner_->engine().ActivateComponent(this);
  else owner_->engine().DeactivateComponent(this);
}

long long Component::StartCoroutine(Coroutine seq) {
  // Like a call on an inactive object: the sequence does not start.
  if (!owner_->activeInHierarchy() || IsDestroying()) return 0;
  return owner_->engine().scheduler().Start(*this, std::move(seq));
}

void Component::StopCoroutine(long long id) { owner_->engine().scheduler().Stop(id); }

void Component::StopAllCoroutines() { owner_->engine().scheduler().StopAll(*this); }

}  // namespace bh
