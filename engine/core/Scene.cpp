/*
 * Owns the scenes and their root objects, finds objects by path, and carries out scene loads and
 * unloads. Requests are only queued when made; World::Tick applies them near the end of the frame,
 * after pending destroys, by calling ApplyPendingLoads. Objects that must outlive their scene move
 * to a persistent scene, which is kept apart from the loaded ones.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

Scene::Scene(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(*_world, std::move(name));
    object->_scene = this;
    _roots.push_back(std::move(object));
    return *_roots.back();
}

// Matches the first path segment against the roots and leaves the rest to that root:
// "UI/Menu/Play" looks for "Menu/Play" under "UI". Several roots may share a name, so a failed
// search goes on to the next one.
GameObject* Scene::Find(const std::string& path) const {
    std::string_view rest = path;
    std::string_view first = rest.substr(0, rest.find('/'));
    for (auto& root : _roots) {
        if (root->Name() != first) continue;
        if (first.size() == rest.size()) return root.get();
        if (GameObject* found = root->Find(rest.substr(first.size() + 1))) return found;
    }
    return nullptr;
}

// Loaded scenes are searched in load order and the persistent scene last, so an object in a loaded
// scene wins over a survivor with the same path.
GameObject* SceneManager::FindObject(const std::string& path) {
    for (Scene* scene : LoadedScenes())
        if (GameObject* found = scene->Find(path)) return found;
    return PersistentScene().Find(path);
}

void SceneManager::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

// A registered builder answers at once. Otherwise the resolver has to be run, so it builds into a
// throwaway scene that never joins _scenes.
bool SceneManager::Exists(const std::string& name) const {
    if (_builders.contains(name)) return true;
    if (!_resolver) return false;
    Scene probe(_world, name);
    // Holds back Awake for whatever the resolver builds. The probe's objects must be destroyed
    // before this scope closes, since closing it wakes the active ones that still exist.
    World::ConstructionScope scope(_world);
    bool found = _resolver(name, probe);
    // The probe's objects were never woken; drop them quietly.
    while (probe.RootCount() > 0) _world.DestroyNow(probe.Root(0));
    return found;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    _pending.push_back({name, mode, false});
}

void SceneManager::UnloadScene(const std::string& name) {
    _pending.push_back({name, LoadSceneMode::Additive, true});
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (auto& s : _scenes) scenes.push_back(s.get());
    return scenes;
}

Scene* SceneManager::GetScene(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// The scene loaded longest ago counts as active; null when none is loaded.
Scene* SceneManager::ActiveScene() const {
    return _scenes.empty() ? nullptr : _scenes.front().get();
}

Scene& SceneManager::PersistentScene() {
    if (!_persistent) _persistent = std::make_unique<Scene>(_world, "DontDestroyOnLoad");
    return *_persistent;
}

// Moves the owning pointer between root lists, so the object keeps its address and references to
// it stay valid. A child is refused because its parent owns it, not the scene.
void SceneManager::MarkSurvivor(GameObject& root) {
    if (root.Parent()) {
        Log::Warning("Only a root object can survive scene loads: " + root.Path());
        return;
    }
    Scene* from = root._scene;
    Scene& to = PersistentScene();
    if (from == &to) return;
    auto it = std::find_if(from->_roots.begin(), from->_roots.end(),
                           [&](auto& r) { return r.get() == &root; });
    to._roots.push_back(std::move(*it));
    from->_roots.erase(it);
    root._scene = &to;
}

bool SceneManager::ApplyPendingLoads() {
    const bool any = !_pending.empty();
    // A load's builder may ask for further loads; those run in this same pass, in order.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Copied, because a builder that asks for another load grows _pending and may move its
        // elements while this request is still in use.
        Request request = _pending[i];
        Load(request);
    }
    _pending.clear();
    return any;
}

void SceneManager::Load(const Request& request) {
    if (request.Unload) {
        // Unloading a name that is not loaded does nothing.
        if (Scene* scene = GetScene(request.Name)) DestroyScene(*scene);
        return;
    }
    auto scene = std::make_unique<Scene>(_world, request.Name);
    // Stays valid after the unique_ptr moves into _scenes, since the scene itself does not move.
    Scene& built = *scene;
    {
        // The new scene is built before the old ones go, so a scene that does not exist replaces nothing;
        // its Awake calls wait until the old scenes are gone.
        World::ConstructionScope scope(_world);
        auto builder = _builders.find(request.Name);
        bool found = builder != _builders.end();
        if (found) builder->second(built);
        else if (_resolver) found = _resolver(request.Name, built);
        // A resolver may have created objects before reporting failure, so they are removed while
        // the scope still holds back their Awake.
        if (!found) {
            Log::Error("Scene \"" + request.Name + "\" cannot be loaded: no such scene");
            while (built.RootCount() > 0) _world.DestroyNow(built.Root(0));
            return;
        }
        // The new scene is not in _scenes yet, so this loop removes only the old ones.
        if (request.Mode == LoadSceneMode::Single)
            while (!_scenes.empty()) DestroyScene(*_scenes.front());
        _scenes.push_back(std::move(scene));
    }
    // Raised after the construction scope has closed, so that listeners meet objects that are
    // already awake.
    SceneLoaded.Raise(built);
}

// DestroyNow takes the object out of the root list, which is what ends the loop. The scene is
// freed on the last line, so the reference must not be used after the call.
void SceneManager::DestroyScene(Scene& scene) {
    while (scene.RootCount() > 0) _world.DestroyNow(scene.Root(0));
    std::erase_if(_scenes, [&](auto& s) { return s.get() == &scene; });
}

// Queued requests are dropped first. The persistent scene is emptied but kept, as it is not part
// of _scenes.
void SceneManager::UnloadAll() {
    _pending.clear();
    while (!_scenes.empty()) DestroyScene(*_scenes.front());
    if (_persistent)
        while (_persistent->RootCount() > 0) _world.DestroyNow(_persistent->Root(0));
}

} // namespace engine
