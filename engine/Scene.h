#pragma once
// Scenes and the scene manager.
//
//   Scene          a named set of root objects, built by a registered builder
//   SceneManager   Register builders by name; LoadScene replacing or additive (carried out at the
//                  end of the frame); objects marked to survive move to the persistent scene
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    World& GetWorld() const { return *_world; }

    GameObject& CreateObject(std::string name);
    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t index) const { return *_roots[index]; }
    // A root by name, or an object below one by path ("Canvas/Keyboard").
    GameObject* Find(const std::string& path) const;

private:
    friend class GameObject;
    friend class World;
    friend class SceneManager;
    World* _world;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    explicit SceneManager(World& world) : _world(world) {}

    // Builds a scene's objects. Awake calls come after the builder returns.
    using Builder = std::function<void(Scene&)>;
    void Register(const std::string& name, Builder builder);
    // Asked for names no builder is registered for (for example scenes read from content files);
    // returns false when it has no such scene.
    using Resolver = std::function<bool(const std::string& name, Scene& scene)>;
    void SetResolver(Resolver resolver) { _resolver = std::move(resolver); }
    bool Exists(const std::string& name) const;

    // Recorded now, carried out at the end of the frame in the order asked.
    // Single replaces every loaded scene; objects marked to survive stay.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(const std::string& name);
    bool HasPendingLoads() const { return !_pending.empty(); }

    // Loaded scenes in load order; the persistent scene is not among them.
    std::vector<Scene*> LoadedScenes() const;
    Scene* GetScene(const std::string& name) const;
    // The first loaded scene: where CreateObject puts objects that name no scene.
    Scene* ActiveScene() const;
    Scene& PersistentScene();
    // An object by path ("Canvas/Pause/Resume") in the loaded scenes, in load order, then the persistent one.
    GameObject* FindObject(const std::string& path);

    // Moves a root object (with its subtree) to the persistent scene, which no load replaces.
    void MarkSurvivor(GameObject& root);

    // Raised after a scene has been built and its objects woken.
    Event<Scene&> SceneLoaded;

    // Carries out the recorded loads; the world calls this at the end of the frame.
    // True when there was any load or unload to carry out.
    bool ApplyPendingLoads();
    // Destroys every scene, the persistent one too (world shutdown).
    void UnloadAll();

private:
    struct Request {
        std::string Name;
        LoadSceneMode Mode;
        bool Unload;
    };
    void Load(const Request& request);
    void DestroyScene(Scene& scene);

    World& _world;
    std::map<std::string, Builder> _builders;
    Resolver _resolver;
    std::vector<Request> _pending;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
};

} // namespace engine
