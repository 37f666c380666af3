#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/TypedEvent.h"

// The scene's publish/subscribe bus, keyed by event name. It lives on one
// scene object, so its subscriptions end with the scene.
class EventManager : public bh::Component {
 public:
  static constexpr const char* kMissing =
      "There needs to be one active EventManger script on a GameObject in your scene.";

  std::unique_ptr<std::map<std::string, TypedEvent>> typedEventDictionary;
  static inline bh::Ref<EventManager> eventManager;

  // The current scene's bus, found on first use; null (logged) when the scene has none.
  static EventManager* instance();

  static void StartListening(const std::string& eventName, TypedEvent::Listener listener);
  static void StopListening(const std::string& eventName, const TypedEvent::Listener& listener);
  static void TriggerEvent(const std::string& eventName, const std::any& data = {});

  // A free callback (it checks its own object): never skipped, cannot be stopped.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const std::any&>>>
  static void StartListening(const std::string& eventName, F fn) {
    StartListening(eventName, TypedEvent::Listener::Free(std::move(fn)));
  }
  template <class C>
  static void StartListening(const std::string& eventName, C* obj, void (C::*method)(const std::any&)) {
    StartListening(eventName, TypedEvent::Listener::Of(obj, method));
  }
  template <class C>
  static void StopListening(const std::string& eventName, C* obj, void (C::*method)(const std::any&)) {
    StopListening(eventName, TypedEvent::Listener::Of(obj, method));
  }

  void OnDestroy() override;

 private:
  void Init();
};
