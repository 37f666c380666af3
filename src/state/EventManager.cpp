/*
 * Routes named events to their listeners through one bus object in the scene. The static calls all
 * go through instance(), which caches the bus it finds and creates its dictionary on first use.
 */
#include "state/EventManager.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

BH_SHARED_STATE(EventManager) {
  r.Field(EventManager::eventManager);
}

BH_COMPONENT(EventManager) {}

void EventManager::Init() {
  // An existing dictionary is kept, so finding the bus again does not lose its subscriptions.
  if (!typedEventDictionary) typedEventDictionary = std::make_unique<std::map<std::string, TypedEvent>>();
}

EventManager* EventManager::instance() {
  // A bus that is being destroyed is passed over, and the scene is searched for another.
  if (EventManager* live = eventManager.Get(); live && !live->IsDestroying()) return live;
  bh::Engine* e = bh::Engine::Current();
  EventManager* found = e ? e->FindObjectOfType<EventManager>() : nullptr;
  if (!found) {
    bh::Log::Error(kMissing);
    return nullptr;
  }
  eventManager = found;
  found->Init();
  return found;
}

void EventManager::StartListening(const std::string& eventName, TypedEvent::Listener listener) {
  EventManager* bus = instance();
  if (!bus) return;
  (*bus->typedEventDictionary)[eventName].AddListener(std::move(listener));
}

void EventManager::StopListening(const std::string& eventName, const TypedEvent::Listener& listener) {
  // With no bus cached there is nothing to unsubscribe from, so this avoids a search and the
  // missing-bus error.
  if (!eventManager) return;
  EventManager* bus = instance();
  if (!bus) return;
  auto it = bus->typedEventDictionary->find(eventName);
  if (it != bus->typedEventDictionary->end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(const std::string& eventName, const std::any& data) {
  EventManager* bus = instance();
  if (!bus) return;
  // Uses find, not the index operator, so an event without listeners adds no empty entry.
  auto it = bus->typedEventDictionary->find(eventName);
  if (it != bus->typedEventDictionary->end()) it->second.Invoke(data);
}

void EventManager::OnDestroy() {
  // Clears the cache only if it points here, so another bus that has taken over stays cached.
  if (eventManager.Get() == this) eventManager = nullptr;
}
