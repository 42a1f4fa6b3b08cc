/*
 * Turns a tree of ObjectDef records into scene objects in three passes. The recursive Build
 * creates an object with its components, records it by path, lets its kind finish it and goes on
 * to its children. The queued links run once the whole tree exists, and the active flags are
 * applied at the end. The lookup helpers return null for an absent field or object, so callers
 * have to test the result.
 */
#include "scenes/RoomBuilder.h"

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/TouchPad.h"
#include "input/UiObject.h"
#include "scenes/RoomObjectKinds.h"
#include "scenes/RoomSceneReader.h"

using engine::GameObject;
using nlohmann::json;

// Display and audio are looked up once. Either may be null, in which case the sprite or clip
// helpers return null and the room is still built.
RoomBuilder::RoomBuilder(engine::Scene& scene)
    : _scene(scene), _display(scene.GetWorld().FindModule<engine::Display>()), _audio(engine::Audio::Current()) {}

void RoomBuilder::Build(const std::vector<ObjectDef>& roots) {
    for (const ObjectDef& root : roots) Build(root, nullptr);
    // Run after the last root, because a link may name an object that is built later than the one
    // that asks for it.
    for (const auto& link : _links) link();
    // Last, so the links could still reach objects that start hidden.
    for (auto& [object, active] : _activity) object->SetActive(active);
}

std::shared_ptr<engine::Sprite> RoomBuilder::Sprite(const std::string& path) const {
    return _display && !path.empty() ? _display->LoadSprite(path) : nullptr;
}

std::shared_ptr<engine::Sprite> RoomBuilder::Sprite(const json& fields, const char* name) const {
    // Only the field's presence is checked: a value that is not a string makes get throw.
    return fields.contains(name) ? Sprite(fields[name].get<std::string>()) : nullptr;
}

const engine::AudioClip* RoomBuilder::Clip(const json& fields, const char* name) const {
    return _audio && fields.contains(name) ? _audio->LoadClip(fields[name].get<std::string>()) : nullptr;
}

GameObject* RoomBuilder::Object(const std::string& path) const {
    const auto found = _objects.find(path);
    return found == _objects.end() ? nullptr : found->second;
}

GameObject* RoomBuilder::Object(const json& fields, const char* name) const {
    return fields.contains(name) ? Object(fields[name].get<std::string>()) : nullptr;
}

engine::Animator* RoomBuilder::AnimatorOf(const json& fields, const char* name) const {
    GameObject* object = Object(fields, name);
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

engine::Animator& RoomBuilder::OwnAnimator(BuiltObject& built) {
    // Tries in turn the animator already there, the kind's animation path and the kind's built-in
    // controller; failing these, the animator is left without a controller. The result is kept in
    // built, so a second call does not add another component.
    if (built.Animator) return *built.Animator;
    const DefaultAnimator& fallback = built.Def.Kind->Animator;
    if (fallback.Path) {
        built.Animator = &AddAnimator(built.Object, fallback.Path);
    } else {
        built.Animator = &built.Object.AddComponent<engine::Animator>();
        if (fallback.BuiltIn) built.Animator->SetController(fallback.BuiltIn());
    }
    return *built.Animator;
}

engine::Animator& RoomBuilder::AddAnimator(GameObject& object, const std::string& path) {
    auto& animator = object.AddComponent<engine::Animator>();
    if (auto controller = engine::AnimatorSystem::Of(_scene.GetWorld()).LoadController(path)) {
        animator.SetController(controller);
    } else {
        // The animator is returned even so, just without a controller, because callers need a
        // valid reference.
        engine::Log::Error("Room \"" + _scene.Name() + "\": " + object.Path() + ": no animation \"" + path + "\"");
    }
    return animator;
}

void RoomBuilder::Build(const ObjectDef& def, GameObject* parent) {
    GameObject& object = parent ? parent->CreateChild(def.Name) : _scene.CreateObject(def.Name);
    // If two definitions share a path, the later object takes over the lookup, though both stay in
    // the scene and both get their active flag.
    _objects[def.ObjectPath] = &object;
    _activity.emplace_back(&object, def.Active);
    object.LocalPosition = def.Position;
    object.LocalScale = def.Scale;
    object.LocalRotation = def.Rotation;

    const ObjectKind& kind = *def.Kind;
    engine::SpriteRenderer* renderer = nullptr;
    std::string sprite = def.Sprite;
    // The kind's own field is used only when the definition names no sprite; if that field is
    // absent too, the path stays empty.
    if (sprite.empty() && kind.SpriteField) sprite = def.Fields.value(kind.SpriteField, std::string());
    // A colour alone is enough for a renderer, which then has no sprite. A sprite without a colour
    // is drawn white.
    if (!sprite.empty() || def.Color) {
        renderer = &object.AddComponent<engine::SpriteRenderer>();
        renderer->Sprite = Sprite(sprite);
        renderer->Color = def.Color.value_or(engine::Color::White());
        renderer->SortingOrder = def.SortingOrder;
    }
    engine::Animator* animator = nullptr;
    if (!def.Animator.empty()) animator = &AddAnimator(object, def.Animator);

    TouchPad* pad = nullptr;
    // A touchable kind gets a collider here and a touch pad below even when its definition asks
    // for neither.
    if (def.HasCollider || kind.Touchable) {
        auto& collider = object.AddComponent<engine::BoxCollider>();
        collider.Center = def.ColliderCenter;
        collider.Size = def.ColliderSize;
    }
    if (def.HasTouchPad || kind.Touchable) {
        object.AddComponent<UiObject>().MyUI_Group = def.Group;
        pad = &object.AddComponent<TouchPad>();
        pad->InGameManualDisable = def.InGameManualDisable;
    }
    BuiltObject built{def, object, renderer, animator, pad};
    // Runs before the children exist, so a kind that needs one of them by path has to look it up
    // in a link.
    if (kind.Build) kind.Build(*this, built);
    for (const ObjectDef& child : def.Children) Build(child, &object);
}
