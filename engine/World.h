#pragma once
// The world: one running engine. It owns the scenes, the clock, routines and delayed calls, the
// random source, and runs the frame.
//
//   World(settings)          one at a time; World::Current() reaches it from anywhere
//   Tick(dt)                 runs one frame (order below and in docs/ARCHITECTURE.md)
//   Time()                   the clock of the frame being run
//   Scenes()                 the scene manager
//   Prefs(), Resources(), Device()   the key-value store, the content files, the device services
//   Commands()               what a script and the debug console both run (engine/Commands.h)
//   Destroy(object)          destruction, carried out at the end of the frame
//   ConstructionScope        builds objects whose Awake waits until the build is done
//   AddFrameStep(phase, fn)  how engine modules (input, animators, audio, drawing) join the frame
//   AddModule / GetModule    the engine modules this world runs with (display, input, audio...)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {

struct WorldSettings {
    bool Headless = true;  // also: web addresses are logged, not opened (Device::OpenUrl)
    float FixedStep = 1.0f / 60.0f;  // seconds per frame when headless
    std::uint32_t Seed = 5489u;
    std::string ContentRoot = OTAGH_DEFAULT_CONTENT_DIR;
    std::string ProfilePath = ":memory:";  // the player's key-value store file
};

struct FrameTime {
    float DeltaTime = 0;         // seconds since the previous frame
    double TimeSinceStart = 0;   // seconds of game time, summed over frames
    std::uint64_t FrameCount = 0;
};

// An engine module owned by the world; it joins the frame through AddFrameStep.
// Modules are destroyed after every scene, in the reverse order of their adding.
class Module {
public:
    virtual ~Module() = default;
};

// Where a module's step runs within the frame.
enum class FramePhase { Input, Animation, Audio, Draw };

class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run; there is one at a time.
    static World& Current();
    static bool Exists();

    const WorldSettings& Settings() const { return _settings; }
    const FrameTime& Time() const { return _time; }
    SceneManager& Scenes() { return _scenes; }
    engine::Random& Random() { return _random; }
    engine::Prefs& Prefs() { return _prefs; }
    const engine::Resources& Resources() const { return _resources; }
    engine::Device& Device() { return _device; }
    CommandTable& Commands() { return _commands; }

    // One frame: device input, start calls, updates, routines and delayed calls, animators,
    // audio clock, deferred destroys, pending scene loads, drawing.
    void Tick(float deltaTime);
    // Tick with the settings' fixed step.
    void TickFixed() { Tick(_settings.FixedStep); }

    // Asks whoever runs the frames to stop after this frame (the window closing, a fatal content error).
    void RequestQuit(int exitCode = 0) { _quitRequested = true; _exitCode = exitCode; }
    bool QuitRequested() const { return _quitRequested; }
    int ExitCode() const { return _exitCode; }

    using FrameStep = std::function<void(float deltaTime)>;
    int AddFrameStep(FramePhase phase, FrameStep step);
    void RemoveFrameStep(int id);

    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *module;
        _modules.push_back(std::move(module));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        for (auto& m : _modules)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Deferred to the end of the frame; the object keeps working until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // A root object in the active scene (or the persistent scene when nothing is loaded).
    GameObject& CreateObject(std::string name);

    // While a scope is open, Awake and OnEnable of new components wait; they run, in creation
    // order, when the outermost scope closes. Scene builders run inside one.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    private:
        World& _world;
    };

    // Live objects and components, for the debug build's report and tests.
    std::size_t ComponentCount() const { return _components.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    // ---- life calls
    void ComponentAttached(Component& component);
    void Activate(Component& component);    // Awake if needed, then OnEnable when enabled
    void Deactivate(Component& component);  // OnDisable when delivered
    void DeliverEnable(Component& component);
    void RunStarts();
    void RunUpdates();
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void TearDown(GameObject& object);
    void Forget(Component& component);

    // ---- routines and delayed calls
    struct RoutineEntry;
    struct Timer;
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool Advance(RoutineEntry& entry);
    void RunRoutines();
    std::uint64_t AddTimer(Component& owner, float seconds, std::function<void()> action);
    void CancelTimer(std::uint64_t id);
    void CancelTimersOf(const Component& owner);
    void RunTimers();

    void RunFrameSteps(FramePhase phase, float deltaTime);

    WorldSettings _settings;
    FrameTime _time;
    bool _quitRequested = false;
    int _exitCode = 0;
    engine::Random _random;
    engine::Prefs _prefs;
    engine::Resources _resources;
    engine::Device _device;
    CommandTable _commands;
    SceneManager _scenes;

    std::vector<Component*> _components;  // every attached component, in creation order
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Object>> _destroyQueue;
    int _constructionDepth = 0;
    std::vector<Ref<Component>> _constructed;

    std::vector<std::shared_ptr<RoutineEntry>> _routines;
    std::uint64_t _nextRoutineId = 1;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::uint64_t _nextTimerId = 1;

    struct Step {
        int Id;
        FramePhase Phase;
        FrameStep Run;
        bool Removed = false;
    };
    std::vector<std::unique_ptr<Step>> _frameSteps;  // stable while a step adds or removes steps
    int _stepWalks = 0;
    int _nextStepId = 1;
    std::vector<std::unique_ptr<Module>> _modules;
};

} // namespace engine
