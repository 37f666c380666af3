/*
 * Runs the game frame by frame and owns the objects, services and scene state it works on. Run
 * picks a dt and calls Step, which feeds input, goes through the phases in a fixed order and then
 * renders. Components reach the phases through flags and lists: activation sets awoken_ and
 * startDue_, the start phase sets started_ and fills the hook lists, and the update phases walk
 * those lists. Destroy and LoadScene only queue work, which Step carries out after the update
 * phases, so the loops over objects do not lose them midway.
 */
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "platform/core/FieldCodec.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneAsset.h"
#include "platform/core/SceneBuilder.h"

namespace bh {

Engine* Engine::current_ = nullptr;

// Runs one hook and keeps the frame going when it throws; the log names the
// object, component and hook.
template <class F>
static inline void CallHook(Engine&, Component* c, const char* hook, F&& f) {
  Log::Guarded(
      [&] {
        // A null component is logged as "?" and an unregistered type as "Component", so Update on
        // an object named Door reads "Door/Component.Update".
        std::string who =
            c ? c->gameObject()->name() + "/" + (c->typeName().empty() ? "Component" : c->typeName()) : "?";
        return who + "." + hook;
      },
      f);
}

Engine::Engine(EngineConfig config)
    : settings_(std::move(config.settings)),
      options_(std::move(config.options)),
      window_(config.window ? std::move(config.window) : std::make_unique<NullWindow>(config.width, config.height)),
      random_(config.seed),
      resources_(config.resourcesDir.empty() ? std::filesystem::path(BH_DEFAULT_RESOURCES) : config.resourcesDir),
      saveDir_(config.saveDir),
      sceneSettings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  // Both current pointers are set before the services are installed, so code run by InstallAll can
  // already reach this engine and its scheduler.
  current_ = this;
  Scheduler::current = &scheduler_;
  input_.SetMouseAsTouch(options_.device == "mobile");
  SystemRegistry::InstallAll(*this);
}

Engine::~Engine() {
  // Services are told first but stay alive through UnloadAll, because OnDisable and OnDestroy
  // hooks may still call GetSystem.
  for (auto& s : systems_) s->OnSceneUnloading();
  UnloadAll();
  // Services then go from last added to first, so a later one can still use an earlier one while
  // it is destroyed.
  inputScript_.reset();
  while (!systems_.empty()) systems_.pop_back();
  // Cleared only if they still point here; another engine may have become current since.
  if (current_ == this) current_ = nullptr;
  if (Scheduler::current == &scheduler_) Scheduler::current = nullptr;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> s) { systems_.push_back(std::move(s)); }

std::vector<std::string> Engine::systemNames() const {
  std::vector<std::string> names;
  for (auto& s : systems_) names.push_back(s->systemName());
  return names;
}

void Engine::SetInputScript(std::unique_ptr<InputScript> script) { inputScript_ = std::move(script); }

void Engine::Guard(Component* c, const char* hook, const std::function<void()>& fn) {
  CallHook(*this, c, hook, fn);
}

// ---- component lifecycle -------------------------------------------------

void Engine::ActivateComponent(Component* c) {
  if (c->IsDestroying()) return;
  // Set even when the component is long awake, since it may be enabled for the first time now and
  // so be due for Start.
  startDue_ = true;
  Ref<Component> ref(c);
  if (!c->awoken_) {
    // Set before the call, so that an Awake which leads back here does not run twice.
    c->awoken_ = true;
    CallHook(*this, c, "Awake", [c] { c->Awake(); });
  }
  // Awake may have destroyed the component or switched its object off; c is not touched again
  // until the Ref has been tested.
  if (!ref || !c->gameObject()->activeInHierarchy()) return;
  // enabledCalled_ pairs the two hooks: OnEnable runs again only after an OnDisable. An Awake that
  // clears enabled_ gets no OnEnable here.
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    CallHook(*this, c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void Engine::DeactivateComponent(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    CallHook(*this, c, "OnDisable", [c] { c->OnDisable(); });
  }
  // Sequences stop only when the object is inactive; disabling just the component leaves them
  // running.
  if (!c->gameObject()->activeInHierarchy()) scheduler_.StopAll(*c);
}

// ---- objects -------------------------------------------------------------

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, name)));
  GameObject* g = objects_.back().get();
  // Orders start at 1 and keep rising across scene loads. As objects_ is only appended to and
  // erased in place, they agree with its order, which the type index relies on.
  g->order_ = ++objectsMade_;
  if (parent) g->transform()->SetParent(parent, false);
  return g;
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->IsDestroying()) return;
  // The whole subtree is marked at once, so lookups and hooks pass it over from now on, but only
  // the root is queued. Memory is freed in ProcessDestroys.
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroying_ = true;
    for (Transform* t : g->transform()->children()) stack.push_back(t->gameObject());
  }
  destroyQueue_.push_back(obj);
}

void Engine::Destroy(Component* c) {
  // A component of an object that goes anyway goes with it.
  if (!c || c->IsDestroying() || c->gameObject()->IsDestroying()) return;
  // The mark also keeps a second Destroy of the same component out of the queue.
  c->destroying_ = true;
  componentDestroyQueue_.push_back(c);
}

void Engine::DestroyNow(GameObject* root, std::unordered_set<GameObject*>& gone) {
  // Children first, so every OnDestroy still sees its parents.
  std::vector<GameObject*> order;
  // The walk puts each parent before its children. For A with children B and C it gives A, C, B,
  // which reversed is B, C, A.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (Transform* t : g->transform()->children()) stack.push_back(t->gameObject());
  }
  std::reverse(order.begin(), order.end());
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    g->destroying_ = true;
    // Nothing is freed here: the caller erases the objects collected in gone once all roots are
    // done.
    gone.insert(g);
    // Indexed, with the size read again each time, because a hook may add a component and make the
    // vector reallocate.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroying_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallHook(*this, c, "OnDisable", [c] { c->OnDisable(); });
      }
      // A component that never had Awake gets no OnDestroy either.
      if (c->awoken_) CallHook(*this, c, "OnDestroy", [c] { c->OnDestroy(); });
      scheduler_.StopAll(*c);
    }
  }
}

static bool HasDestroyingAncestor(const GameObject* g) {
  for (const Transform* p = g->transform()->parent(); p; p = p->parent())
    if (p->gameObject()->IsDestroying()) return true;
  return false;
}

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more; run until nothing is left.
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    // The queue is taken out before any hook runs; destroys requested by the hooks land in the
    // emptied member and belong to the next round.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    // Components go before objects, since erasing an object below would free its queued components
    // and leave their pointers dangling.
    for (Component* c : comps) {
      GameObject* g = c->gameObject();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallHook(*this, c, "OnDisable", [c] { c->OnDisable(); });
      }
      if (c->awoken_) CallHook(*this, c, "OnDestroy", [c] { c->OnDestroy(); });
      scheduler_.StopAll(*c);
      auto& v = g->components_;
      v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    // An object under another that goes too is destroyed with it, once.
    std::vector<Ref<GameObject>> roots;
    // Destroy(child) followed by Destroy(parent) queues both; the child is dropped here and
    // reached through the parent.
    for (GameObject* g : objs)
      if (!HasDestroyingAncestor(g)) roots.emplace_back(g);
    std::unordered_set<GameObject*> gone;
    for (auto& r : roots)
      if (r) DestroyNow(r.Get(), gone);
    if (gone.empty()) continue;
    // Detach the roots first so no surviving parent keeps a dangling child.
    for (auto& r : roots)
      if (GameObject* g = r.Get()) {
        if (Transform* p = g->transform()->parent()) {
          auto& ch = const_cast<std::vector<Transform*>&>(p->children());
          ch.erase(std::remove(ch.begin(), ch.end(), g->transform()), ch.end());
        }
      }
    // Only what went through OnDestroy goes; objects destroyed by those calls
    // wait for the next round.
    std::erase_if(objects_, [&gone](const std::unique_ptr<GameObject>& g) { return gone.count(g.get()) > 0; });
  }
}

void Engine::UnloadAll() {
  // Destroy only marks and queues, so objects_ does not change during this loop. Children are
  // covered by their root.
  for (auto& o : objects_)
    if (!o->transform()->parent() && !o->IsDestroying()) Destroy(o.get());
  ProcessDestroys();
  // Whatever is left, such as objects made by OnDestroy hooks, is freed without an OnDestroy of
  // its own. The lists below are emptied because their pointers would now dangle.
  objects_.clear();
  fixedHooked_.Clear();
  updateHooked_.Clear();
  lateHooked_.Clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
}

GameObject* Engine::Find(const std::string& name) const {
  // A name with a slash is a path from a root object: "Room/Door" looks for an active root "Room"
  // and asks its transform for "Door". If that fails, the next root called "Room" is tried.
  auto slash = name.find('/');
  for (auto& o : objects_) {
    if (o->IsDestroying() || !o->activeInHierarchy()) continue;
    if (slash == std::string::npos) {
      if (o->name() == name) return o.get();
    } else if (!o->transform()->parent() && o->name() == name.substr(0, slash)) {
      Transform* t = o->transform()->Find(name.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->IsDestroying() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->IsDestroying() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

// ---- content -------------------------------------------------------------

GameObject* Engine::Build(const nlohmann::json& j, Transform* parent, const std::string& source) {
  return SceneBuilder(*this).Build(j, parent, source);
}

GameObject* Engine::Instantiate(const Prefab& prefab, std::optional<vec3> position, std::optional<quat> rotation,
                                Transform* parent) {
  return SceneBuilder(*this).Instantiate(prefab, position, rotation, parent);
}

GameObject* Engine::Instantiate(const std::string& path, std::optional<vec3> position, std::optional<quat> rotation,
                                Transform* parent) {
  auto prefab = resources_.Load<Prefab>(path);
  return prefab ? Instantiate(*prefab, position, rotation, parent) : nullptr;
}

// ---- scenes --------------------------------------------------------------

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

bool Engine::LoadSceneNow(const std::string& sceneName) {
  const std::string name = sceneName;  // may be pendingScene_ itself
  // Cleared before loading, so a failed name is not retried every frame, and a LoadScene call made
  // by a hook during this load stays pending.
  pendingScene_.clear();
  // The asset is fetched before anything is unloaded, so on failure the running scene is
  // untouched.
  auto scene = resources_.Load<SceneAsset>(name);
  if (!scene) {
    Log::Error("Scene \"" + name + "\" cannot be loaded; staying in \"" + sceneName_ + "\"");
    return false;
  }
  for (auto& s : systems_) s->OnSceneUnloading();
  UnloadAll();
  // Name and settings are replaced before the build, so code that runs during it reads those of
  // the new scene.
  sceneName_ = name;
  *sceneSettings_ = scene->doc.value("settings", nlohmann::json::object());
  SceneBuilder(*this).BuildScene(*scene);
  ++sceneLoads_;
  ApplyClearColor();
  for (auto& s : systems_) s->OnSceneLoaded(*sceneSettings_);
  Log::Info("Scene \"" + name + "\" loaded");
  return true;
}

void Engine::ApplyClearColor() {
  const nlohmann::json& settings = *sceneSettings_;
  // Without the key the window keeps the colour it had.
  if (!settings.contains("clear_color")) return;
  // Used when the value cannot be read: the error is logged and c is still applied.
  vec4 c(0.1f, 0.12f, 0.16f, 1);
  LoadContext ctx{this, &resources_, "scenes/" + sceneName_, {}, {}, {}, 0};
  try {
    FieldCodec<vec4>::Read(settings["clear_color"], c, ctx);
  } catch (const std::exception& e) {
    ctx.Error(std::string("clear_color: ") + e.what());
  }
  window_->SetClearColor(c);
}

// ---- the frame -----------------------------------------------------------

// The list holds every started component whose type has the hook, in scene
// order, so this visits what a scan of every object's components would call:
// an object inactive or going when its turn comes is passed over, and one that
// an earlier hook switches off gets no more calls.
template <class F>
void Engine::ForEachLiveComponent(HookedComponents& list, F&& f) {
  const GameObject* current = nullptr;
  bool skip = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    GameObject* g = c->owner_;
    // The list is in scene order, so components of one object are neighbours and its state is
    // looked up once per object, then again after each of its components.
    if (g != current) {
      current = g;
      skip = !g->activeInHierarchy_ || g->destroying_;
    }
    if (skip) continue;
    if (c->enabled_ && c->started_ && !c->destroying_) f(c);
    if (!g->activeInHierarchy_) skip = true;
  }
}

void Engine::HookStarted(Component* c) {
  if (c->frameHooks_ & kFixedUpdateHook) fixedHooked_.Add(c);
  if (c->frameHooks_ & kUpdateHook) updateHooked_.Add(c);
  if (c->frameHooks_ & kLateUpdateHook) lateHooked_.Add(c);
}

void Engine::UnhookComponent(Component* c) {
  // Only HookStarted fills the lists, and it runs as started_ is set, so an unstarted component is
  // in none of them.
  if (!c->started_) return;
  if (c->frameHooks_ & kFixedUpdateHook) fixedHooked_.Remove(c);
  if (c->frameHooks_ & kUpdateHook) updateHooked_.Remove(c);
  if (c->frameHooks_ & kLateUpdateHook) lateHooked_.Remove(c);
}

void Engine::PhaseFixed(float) {
  fixedAccumulator_ += time_.deltaTime;
  const float fdt = time_.fixedDeltaTime;
  int steps = 0;
  float frameDelta = time_.deltaTime;
  // Game time is spent in whole fixed steps and the rest carried over: with a step of 0.02, a
  // frame of 0.05 runs two steps and keeps 0.01. The small tolerance stops rounding from delaying
  // a step that is due.
  while (fixedAccumulator_ >= fdt - 1e-6 && steps < 8) {
    time_.inFixedStep = true;
    // Hooks read deltaTime, so it holds the fixed step during the loop and gets the frame's value
    // back at the end.
    time_.deltaTime = fdt;
    time_.fixedTime += fdt;
    ForEachLiveComponent(fixedHooked_,
                         [this](Component* c) { CallHook(*this, c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    for (auto& s : systems_) s->FixedStep(fdt);
    fixedAccumulator_ -= fdt;
    ++steps;
  }
  // At the cap the backlog is cut to one step at most, so a slow frame does not burden the
  // following ones. With a step of 0.02, a frame of 0.25 spends 0.16, and the remaining 0.09
  // becomes 0.02.
  if (steps == 8) fixedAccumulator_ = std::min<double>(fixedAccumulator_, fdt);
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::PhaseTaps() {
  if (input_.taps().empty()) return;
  std::vector<EngineSystem*> order;
  for (auto& s : systems_) order.push_back(s.get());
  // Lower tapPriority is asked first, and equal ones keep their installed order. The first service
  // to return true takes the tap.
  std::stable_sort(order.begin(), order.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->tapPriority() < b->tapPriority(); });
  for (vec2 p : input_.taps())
    for (EngineSystem* s : order)
      if (s->HandleTap(p)) break;
}

void Engine::PhaseStart() {
  // Components become due for Start when they are first awake, enabled and
  // active; with none of that since the last look, there is nothing to start.
  if (!startDue_) return;
  // Cleared before the loop, so anything a Start hook activates sets it again for the next frame.
  startDue_ = false;
  // Objects created by Start hooks lie beyond n and wait for the next frame. They can also make
  // objects_ reallocate, hence the index.
  std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* g = objects_[i].get();
    if (!g->activeInHierarchy_ || g->destroying_) continue;
    for (std::size_t k = 0; k < g->components_.size(); ++k) {
      Component* c = g->components_[k].get();
      if (c->started_ || !c->enabled_ || !c->awoken_ || c->destroying_) continue;
      c->started_ = true;
      // Hooked before Start runs, so the first Update follows in this same frame; fixed steps have
      // already passed, so FixedUpdate comes in a later frame at the earliest.
      HookStarted(c);
      CallHook(*this, c, "Start", [c] { c->Start(); });
      if (!g->activeInHierarchy_) break;
    }
  }
}

void Engine::PhaseUpdate() {
  ForEachLiveComponent(updateHooked_, [this](Component* c) { CallHook(*this, c, "Update", [c] { c->Update(); }); });
}

void Engine::PhaseLate() {
  ForEachLiveComponent(lateHooked_,
                       [this](Component* c) { CallHook(*this, c, "LateUpdate", [c] { c->LateUpdate(); }); });
  for (auto& s : systems_) s->LateStep(time_.deltaTime);
}

void Engine::Step(float dt) {
  Engine* prevEngine = current_;
  current_ = this;
  Scheduler::current = &scheduler_;
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // Holding or pausing zeroes scaled time only; the unscaled clock above keeps running.
  time_.deltaTime = held_ || worldPaused() ? 0.0f : dt * time_.timeScale;

  // 1. platform events -> input
  input_.BeginFrame();
  resources_.BeginFrame();
  if (!window_->PollEvents(*this)) Quit(0);
  if (inputScript_) inputScript_->Feed(*this);
  for (auto& s : systems_) s->OnInput();

  if (held_) {
    // Services get HeldStep in place of all the phases. Taps are not handled, and queued destroys
    // and a pending scene wait until the hold ends.
    for (auto& s : systems_) s->HeldStep(dt);
  } else {
    time_.time += time_.deltaTime;
    PhaseFixed(dt);                                 // 2
    PhaseTaps();                                    // 3
    PhaseStart();                                   // 4
    PhaseUpdate();                                  // 5
    resources_.Pump();                              // 6
    // Asked again here because an Update in this frame may have paused the world.
    if (!worldPaused()) scheduler_.Tick();
    PhaseLate();                                    // 7
    ProcessDestroys();                              // 8
    // Last, because it replaces every object and no phase may still be walking them.
    if (!pendingScene_.empty()) LoadSceneNow(pendingScene_);
  }
  window_->ApplyCursor(input_.cursorLocked(), input_.cursorVisible());
  if (window_->hasDisplay()) {                      // 9
    if (std::none_of(systems_.begin(), systems_.end(), [](auto& s) { return s->FillsWindow(); })) window_->Clear();
    for (auto& s : systems_) s->Render();
    window_->Present();
  }
  current_ = prevEngine ? prevEngine : this;
}

int Engine::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double elapsed = 0;
  // Without a display the wall clock is not used, so the frame times do not depend on the
  // machine's speed.
  const bool fixed = options_.fixedDt.has_value() || !window_->hasDisplay();
  const float fixedDt = static_cast<float>(options_.fixedDt.value_or(1.0 / 60.0));
  bool firstFrameLogged = false;
  while (!quit_) {
    float dt;
    if (fixed) {
      dt = fixedDt;
    } else {
      auto now = Clock::now();
      // A long stall counts as a quarter of a second at most.
      dt = std::min(0.25f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    Step(dt);
    // Start-up is measured to this line (bench_hunt).
    if (!firstFrameLogged && window_->hasDisplay()) Log::Info("First frame drawn");
    firstFrameLogged = true;
    elapsed += dt;
    // Limits are tested after the step, so even a limit of 0 frames runs one. The seconds limit
    // counts the dt passed to Step, not scaled game time.
    if (options_.frames && time_.frameCount >= *options_.frames) break;
    if (options_.seconds && elapsed >= *options_.seconds - 1e-9) break;
  }
  return exitCode_;
}

// ---- notifications -------------------------------------------------------

static void NotifyAll(Engine& e, const std::vector<std::unique_ptr<GameObject>>& objects, const char* hook,
                      const std::function<void(Component*)>& f) {
  // Targets are collected before any call, because a hook may create or destroy objects; the Ref
  // lets those gone by their turn be skipped.
  std::vector<Ref<Component>> targets;
  for (auto& o : objects) {
    if (o->IsDestroying() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (c->enabled() && !c->IsDestroying()) targets.emplace_back(c.get());
  }
  for (auto& r : targets)
    if (Component* c = r.Get()) e.Guard(c, hook, [&] { f(c); });
}

void Engine::NotifyApplicationPause(bool paused) {
  NotifyAll(*this, objects_, "OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationFocus(bool focused) {
  // Input is released before the hooks run, so they already see it let go.
  if (!focused) input_.ReleaseAll();
  NotifyAll(*this, objects_, "OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}

std::optional<vec2> Engine::ScreenPointOf(const std::string& name) {
  for (auto& s : systems_)
    if (auto p = s->ScreenPointOf(name)) return p;
  return std::nullopt;
}

}  // namespace bh
