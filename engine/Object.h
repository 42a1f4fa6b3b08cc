#pragma once
// Objects and components.
//
//   GameObject     a named node: active flag, parent and children, a transform, a layer, components
//   Component      behaviour attached to a GameObject; override the life calls you need
//   Ref<T>         a non-owning handle that reads as null once its target is destroyed
//
// Life calls, in the order they come (see docs/ARCHITECTURE.md):
//   Awake       once, when the component first exists on an object that is active in the hierarchy
//               (for objects built by a scene builder or inside a ConstructionScope: once the whole
//               build is done, so the builder's field settings are visible)
//   OnEnable    every time it becomes enabled and active in the hierarchy (right after Awake the first time)
//   Start       once, at the next frame's start step, before its first Update
//   Update      every frame while enabled and active
//   OnDisable   every time it stops being enabled and active; its routines and delayed calls stop
//   OnDestroy   once, when the destruction is carried out at the end of the frame
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class World;

// The part every object and component shares: a liveness token that handles watch.
class Object {
public:
    virtual ~Object() = default;
    // True from the moment Destroy is asked for (the object still works until the frame ends).
    bool IsDestroying() const { return _destroying; }

protected:
    Object() : _life(std::make_shared<char>(0)) {}

private:
    template <class T> friend class Ref;
    friend class World;
    std::shared_ptr<char> _life;  // reset when the object is really destroyed
    bool _destroying = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = static_cast<const Object*>(target)->_life;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Get()) {
        if (_target) _life = static_cast<const Object*>(_target)->_life;
    }

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _target = nullptr;
    std::weak_ptr<char> _life;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& Owner() const { return *_owner; }
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Routines and delayed calls belong to this component and stop with it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls action after the given seconds of game time (in a later frame's routine step).
    std::uint64_t Invoke(float seconds, std::function<void()> action);
    void CancelInvoke(std::uint64_t id);
    void CancelAllInvokes();

    // Named handlers that SendMessage and animation events reach, e.g. "OnAnimationShowEnd".
    void AddMessageHandler(std::string name, std::function<void()> handler);
    bool HandleMessage(std::string_view name);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;  // OnEnable was called and OnDisable not yet
    bool _started = false;
    bool _inConstruction = false;   // built inside a construction scope that has not ended yet
    std::vector<std::pair<std::string, std::function<void()>>> _messageHandlers;
};

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    World& GetWorld() const { return *_world; }
    Scene* GetScene() const;
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Names from the scene root down, joined by '/': "Canvas/Keyboard/Key3".
    std::string Path() const;

    // ---- Activity
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // ---- Hierarchy
    GameObject* Parent() const { return _parent; }
    GameObject& CreateChild(std::string name);
    // Moves this object (and its subtree) under newParent, or to its scene's roots when null.
    void SetParent(GameObject* newParent);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children[index]; }
    // Position among siblings; drawing and UI use it (later siblings are drawn on top).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A descendant by relative path ("Panel/Button"), or null.
    GameObject* Find(std::string_view path) const;

    // ---- Transform (local, relative to the parent; world units)
    Vec3 LocalPosition;
    Vec3 LocalScale{1, 1, 1};
    float LocalRotation = 0;  // degrees about the view axis
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;

    int Layer = 0;  // 0..31, for ray cast masks

    // ---- Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }
    // Changes whenever a component is added or removed: what was looked up among them holds while it stays.
    std::uint64_t ComponentsVersion() const { return _componentsVersion; }

    // Calls the handler of that name on every component of this object; false when none has one.
    bool SendMessage(std::string_view name);

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component);
    void HierarchyActivityChanged(bool nowActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (auto& child : _children) child->CollectInChildren<T>(found, includeInactive);
    }

    World* _world;
    Scene* _scene = nullptr;
    std::string _name;
    bool _activeSelf = true;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint64_t _componentsVersion = 0;
};

} // namespace engine
