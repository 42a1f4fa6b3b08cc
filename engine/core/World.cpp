#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/device/ClockCommand.h"

namespace engine {
namespace {

World* g_current = nullptr;

// Float time sums drift by a few ulps over many fixed steps; a routine due "now" must still run now.
constexpr double TimeEpsilon = 1e-6;

} // namespace

namespace {

void DestroyChain(Routine::Handle root) {
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h; h = h.promise().Child) chain.push_back(h);
    // Innermost first: a parent's frame does not own the child it awaits.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

bool IsReady(const Routine::Wait& wait, const FrameTime& time) {
    switch (wait.What) {
    case Routine::Wait::Kind::None: return true;
    case Routine::Wait::Kind::Seconds: return time.TimeSinceStart + TimeEpsilon >= wait.ResumeAt;
    case Routine::Wait::Kind::NextFrame: return time.FrameCount > wait.AfterFrame;
    case Routine::Wait::Kind::Until: return wait.Condition();
    }
    return true;
}

} // namespace

struct World::RoutineEntry {
    std::uint64_t Id;
    Component* Owner;  // identity only; entries are stopped before their owner is freed
    Routine::Handle Root;
    bool Running = false;
    bool StopAsked = false;
    bool Done = false;
};

struct World::Timer {
    std::uint64_t Id;
    Component* Owner;
    double DueAt;
    std::function<void()> Action;
    bool Done = false;
};

World::World(WorldSettings settings)
    : _settings(settings),
      _random(settings.Seed),
      _prefs(settings.ProfilePath),
      _resources(settings.ContentRoot),
      _device(settings.ProfilePath),
      _scenes(*this) {
    assert(!g_current && "one world at a time");
    g_current = this;
    if (settings.Headless) _device.SetUrlOpener("");  // a test or play never starts a browser
    AddClockCommand(_commands, _device);
}

World::~World() {
    _scenes.UnloadAll();
    FlushDestroys();
    for (auto& entry : _routines)
        if (!entry->Done) DestroyChain(entry->Root);
    while (!_modules.empty()) _modules.pop_back();
    g_current = nullptr;
}

World& World::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

bool World::Exists() { return g_current != nullptr; }

// ---- the frame

void World::Tick(float deltaTime) {
    _time.DeltaTime = deltaTime;
    _time.TimeSinceStart += deltaTime;
    ++_time.FrameCount;
    _device.AdvanceClock(deltaTime);

    RunFrameSteps(FramePhase::Input, deltaTime);
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunTimers();
    RunFrameSteps(FramePhase::Animation, deltaTime);  // animators, then their end events
    RunFrameSteps(FramePhase::Audio, deltaTime);      // the audio clock: clips end, spectra move
    FlushDestroys();
    // After the destroys, so a load never meets an object that was already on its way out.
    // What a load built starts before it is first drawn: a page its Start hides never shows for a frame.
    if (_scenes.ApplyPendingLoads()) RunStarts();
    RunFrameSteps(FramePhase::Draw, deltaTime);
}

int World::AddFrameStep(FramePhase phase, FrameStep step) {
    int id = _nextStepId++;
    _frameSteps.push_back(std::make_unique<Step>(Step{id, phase, std::move(step)}));
    return id;
}

void World::RemoveFrameStep(int id) {
    for (auto& step : _frameSteps)
        if (step->Id == id) step->Removed = true;
    // While steps run, one may be removing itself: it goes once the walk is over.
    if (_stepWalks == 0) std::erase_if(_frameSteps, [](const auto& s) { return s->Removed; });
}

void World::RunFrameSteps(FramePhase phase, float deltaTime) {
    // A step added by a step waits for the next walk; a removed one is skipped.
    ++_stepWalks;
    const std::size_t count = _frameSteps.size();
    for (std::size_t i = 0; i < count; ++i) {
        Step& step = *_frameSteps[i];
        if (step.Phase == phase && !step.Removed) step.Run(deltaTime);
    }
    if (--_stepWalks == 0) std::erase_if(_frameSteps, [](const auto& s) { return s->Removed; });
}

// ---- life calls

void World::ComponentAttached(Component& component) {
    _components.push_back(&component);
    if (_constructionDepth > 0) {
        component._inConstruction = true;
        _constructed.emplace_back(&component);
    } else if (component.Owner().ActiveInHierarchy()) {
        Activate(component);
    }
}

void World::Activate(Component& component) {
    if (!component._awoken) {
        component._awoken = true;
        component.Awake();
    }
    if (component._enabled && !component._enableDelivered && component.Owner().ActiveInHierarchy())
        DeliverEnable(component);
}

void World::DeliverEnable(Component& component) {
    component._enableDelivered = true;
    if (!component._started) _startQueue.emplace_back(&component);
    component.OnEnable();
}

void World::Deactivate(Component& component) {
    if (!component._enableDelivered) return;
    component._enableDelivered = false;
    StopRoutinesOf(component);
    CancelTimersOf(component);
    component.OnDisable();
}

World::ConstructionScope::ConstructionScope(World& world) : _world(world) { ++_world._constructionDepth; }

World::ConstructionScope::~ConstructionScope() {
    if (--_world._constructionDepth > 0) return;
    auto built = std::move(_world._constructed);
    _world._constructed.clear();
    for (auto& ref : built) {
        Component* c = ref.Get();
        if (!c) continue;
        c->_inConstruction = false;
        if (c->Owner().ActiveInHierarchy()) _world.Activate(*c);
    }
}

void World::RunStarts() {
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->_started || !c->_enableDelivered) continue;
        c->_started = true;
        c->Start();
    }
}

void World::RunUpdates() {
    // Components added during this loop wait for their Start next frame; destroyed ones stay
    // allocated until FlushDestroys, so the copied pointers are safe.
    auto components = _components;
    for (Component* c : components)
        if (c->_started && c->_enableDelivered) c->Update();
}

GameObject& World::CreateObject(std::string name) {
    Scene* scene = _scenes.ActiveScene();
    return (scene ? *scene : _scenes.PersistentScene()).CreateObject(std::move(name));
}

// ---- destruction

void World::Destroy(GameObject& object) {
    if (object._destroying) return;
    object._destroying = true;
    _destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    _destroyQueue.emplace_back(&component);
}

void World::FlushDestroys() {
    // OnDestroy may ask for more destruction; keep going until nothing is queued.
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            Object* target = ref.Get();
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) DestroyNow(*object);
            else DestroyNow(*static_cast<Component*>(target));
        }
    }
}

void World::DestroyNow(GameObject& object) {
    object._destroying = true;
    if (object.ActiveInHierarchy()) {
        object._activeSelf = false;
        object.HierarchyActivityChanged(false);
    }
    TearDown(object);

    std::unordered_set<Component*> dead;
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        for (auto& c : o->_components) dead.insert(c.get());
        for (auto& child : o->_children) pending.push_back(child.get());
    }
    std::erase_if(_components, [&](Component* c) { return dead.contains(c); });

    auto& owners = object._parent ? object._parent->_children : object.GetScene()->_roots;
    std::erase_if(owners, [&](auto& p) { return p.get() == &object; });
}

void World::TearDown(GameObject& object) {
    object._destroying = true;
    // Index loops: OnDestroy may still add components or children, which are torn down too.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        c._destroying = true;
        Deactivate(c);
        if (c._awoken) c.OnDestroy();
        StopRoutinesOf(c);
        CancelTimersOf(c);
        c._life.reset();
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) TearDown(*object._children[i]);
    object._life.reset();
}

void World::DestroyNow(Component& component) {
    component._destroying = true;
    Deactivate(component);
    if (component._awoken) component.OnDestroy();
    StopRoutinesOf(component);
    CancelTimersOf(component);
    component._life.reset();
    std::erase(_components, &component);
    GameObject& owner = component.Owner();
    std::erase_if(owner._components, [&](auto& c) { return c.get() == &component; });  // the component is gone now
    ++owner._componentsVersion;
}

// ---- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!owner.IsActiveAndEnabled() || owner._destroying) {
        Log::Warning("A routine cannot start on the inactive object " + owner.Owner().Path());
        return {};
    }
    auto entry = std::make_shared<RoutineEntry>();
    entry->Id = _nextRoutineId++;
    entry->Owner = &owner;
    entry->Root = routine.Release();
    if (!entry->Root) return {};
    _routines.push_back(entry);
    Advance(*entry);
    std::erase_if(_routines, [](auto& e) { return e->Done; });
    return {entry->Id};
}

bool World::Advance(RoutineEntry& entry) {
    entry.Running = true;
    while (!entry.StopAsked) {
        Routine::Handle h = entry.Root;
        while (h.promise().Child) h = h.promise().Child;
        if (h.done()) {
            if (h == entry.Root) break;
            Routine::Handle parent = h.promise().Parent;
            parent.promise().Child = {};
            h.destroy();
            parent.resume();
            continue;
        }
        if (!IsReady(h.promise().Waiting, _time)) {
            entry.Running = false;
            return false;
        }
        h.promise().Waiting = {};
        h.resume();
    }
    entry.Running = false;
    entry.Done = true;
    DestroyChain(entry.Root);
    return true;
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& entry : _routines) {
        if (entry->Id != handle.Id || entry->Done) continue;
        if (entry->Running) {
            entry->StopAsked = true;  // it is on the stack; Advance ends it once it suspends
        } else {
            entry->Done = true;
            DestroyChain(entry->Root);
        }
    }
    // Ended entries are swept by RunRoutines, never here: callers may be iterating _routines.
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& entry : _routines)
        if (entry->Owner == &owner && !entry->Done) StopRoutine({entry->Id});
}

void World::RunRoutines() {
    auto routines = _routines;
    for (auto& entry : routines)
        if (!entry->Done) Advance(*entry);
    std::erase_if(_routines, [](auto& e) { return e->Done; });
}

// ---- delayed calls

std::uint64_t World::AddTimer(Component& owner, float seconds, std::function<void()> action) {
    if (!owner.IsActiveAndEnabled() || owner._destroying) {
        Log::Warning("A delayed call cannot start on the inactive object " + owner.Owner().Path());
        return 0;
    }
    auto timer = std::make_shared<Timer>(Timer{_nextTimerId++, &owner, _time.TimeSinceStart + seconds, std::move(action)});
    _timers.push_back(timer);
    return timer->Id;
}

void World::CancelTimer(std::uint64_t id) {
    for (auto& t : _timers)
        if (t->Id == id) t->Done = true;
}

void World::CancelTimersOf(const Component& owner) {
    for (auto& t : _timers)
        if (t->Owner == &owner) t->Done = true;
}

void World::RunTimers() {
    auto timers = _timers;
    for (auto& t : timers) {
        if (t->Done || _time.TimeSinceStart + TimeEpsilon < t->DueAt) continue;
        t->Done = true;
        t->Action();
    }
    std::erase_if(_timers, [](auto& t) { return t->Done; });
}

} // namespace engine
