/*
 * Keeps the tree of game objects and what depends on it: activity, sibling order, lookup by path
 * and world transforms. A parent owns its children and a scene owns its roots, so moving an object
 * means handing its unique_ptr from one list to another. World values are not cached but worked
 * out by walking up the parents at each call. A change of activity runs down the tree, and
 * components are activated or deactivated through the world on the way.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {
namespace {

// Turns about Z and leaves Z alone: (1, 0) by 90 degrees becomes (0, 1).
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c, v.Z};
}

float WorldRotation(const GameObject* o) {
    float sum = 0;
    for (; o; o = o->Parent()) sum += o->LocalRotation;
    return sum;
}

} // namespace

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() = default;

// Only a root carries _scene, since SetParent clears it on an object that gets a parent; so the
// answer is read at the top.
Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* o = _parent; o; o = o->_parent) path = o->_name + "/" + path;
    return path;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    // Under an inactive parent the flag changes but the effective state stays false, so nothing is
    // passed on. When it does change, the new state is !was.
    if (ActiveInHierarchy() != was) HierarchyActivityChanged(!was);
}

void GameObject::HierarchyActivityChanged(bool nowActive) {
    // Copies, because a life call may add components or children.
    std::vector<Component*> components;
    for (auto& c : _components) components.push_back(c.get());
    for (Component* c : components) {
        // A life call may have flipped the activity again; the newer change has done the rest.
        if (ActiveInHierarchy() != nowActive) return;
        if (c->_inConstruction) continue;
        if (nowActive) _world->Activate(*c);
        else _world->Deactivate(*c);
    }
    std::vector<GameObject*> children;
    for (auto& child : _children) children.push_back(child.get());
    // A child switched off by its own flag was inactive before and stays so, and its whole subtree
    // is skipped with it.
    for (GameObject* child : children)
        if (child->_activeSelf && ActiveInHierarchy() == nowActive) child->HierarchyActivityChanged(nowActive);
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*_world, std::move(name));
    child->_parent = this;
    _children.push_back(std::move(child));
    return *_children.back();
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == _parent) return;
    // Walking up from the new parent and meeting this object means the move would close a loop. A
    // null parent skips the walk and makes the object a root.
    for (GameObject* o = newParent; o; o = o->_parent) {
        if (o == this) {
            Log::Error("Cannot move " + Path() + " under its own descendant " + newParent->Path());
            return;
        }
    }
    // Both are read before the move, because they are found through the parent that is about to
    // change.
    Scene* scene = GetScene();
    bool was = ActiveInHierarchy();

    auto& from = _parent ? _parent->_children : scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    _parent = newParent;
    if (newParent) {
        _scene = nullptr;
        newParent->_children.push_back(std::move(self));
    } else {
        _scene = scene;
        scene->_roots.push_back(std::move(self));
    }
    if (ActiveInHierarchy() != was) HierarchyActivityChanged(!was);
}

std::size_t GameObject::SiblingIndex() const {
    auto& siblings = _parent ? _parent->_children : GetScene()->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent ? _parent->_children : GetScene()->_roots;
    std::size_t from = SiblingIndex();
    // The index is the final position, counted after the object is taken out: moving A to 2 in A B
    // C D leaves B C D, then gives B C A D. Anything past the end means last.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Each step takes the first child of that name and does not go back: with two children "a" of
// which only the second has "b", "a/b" gives null. An empty path gives this object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->_children)
            if (child->_name == name) { next = child.get(); break; }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

Vec3 GameObject::Position() const {
    if (!_parent) return LocalPosition;
    // Scaled, then rotated, then moved: under a root at (10, 0) with scale 2 and rotation 90,
    // local (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
    Vec3 scaled = Vec3::Scale(LocalPosition, _parent->LossyScale());
    return _parent->Position() + Rotate(scaled, WorldRotation(_parent));
}

void GameObject::SetPosition(Vec3 world) {
    if (!_parent) {
        LocalPosition = world;
        return;
    }
    // Undoes Position in reverse order: subtract, rotate back, divide by the scale. An axis with a
    // parent scale of 0 gets local 0, as no local value could reach another point on it.
    Vec3 offset = Rotate(world - _parent->Position(), -WorldRotation(_parent));
    Vec3 scale = _parent->LossyScale();
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    LocalPosition = {divide(offset.X, scale.X), divide(offset.Y, scale.Y), divide(offset.Z, scale.Z)};
}

Vec3 GameObject::LossyScale() const {
    Vec3 scale = LocalScale;
    for (const GameObject* o = _parent; o; o = o->_parent) scale = Vec3::Scale(scale, o->LocalScale);
    return scale;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& attached = *component;
    _components.push_back(std::move(component));
    // The world is told last, when the component has its owner and is already in the list.
    ++_componentsVersion;
    _world->ComponentAttached(attached);
}

bool GameObject::SendMessage(std::string_view name) {
    // Gathered before the first call, as a handler may attach components and so reallocate
    // _components. The message goes on to the others after one has handled it.
    std::vector<Ref<Component>> components;
    for (auto& c : _components) components.emplace_back(c.get());
    bool handled = false;
    for (auto& c : components)
        if (c && c->HandleMessage(name)) handled = true;
    return handled;
}

} // namespace engine
