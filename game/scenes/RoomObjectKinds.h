#pragma once
// The kinds of object a room or level scene file holds ("Kind" in the file), one row each in
// RoomObjectKinds.cpp: its name, whether the player touches it, the animator its object always has,
// its configured "Fields" (by the components' own field names) and the function that adds its
// components. The reader checks a file against these rows; the builder calls the build functions.
#include <memory>
#include <span>
#include <string_view>

namespace engine {
class AnimatorController;
}
class RoomBuilder;
struct BuiltObject;

// What a configured field holds.
enum class FieldType {
    Bool, Number, Text, State,
    Sprite,          // a sprite resource path
    Clip,            // an audio resource path
    Object,          // a "Name" path of this file ("Tv/Screen")
    AnimatedObject,  // a "Name" path of an object that has an "Animator"
    AnimatedObjects, // an array of those
};

struct FieldRule {
    const char* Name;
    FieldType Type;
    const char* ObjectKind = nullptr;  // for an Object field: the kind the object must be, if any
};

// The animator a kind's own object gets when the file names none: a controller file or a built-in one.
struct DefaultAnimator {
    const char* Path = nullptr;
    std::shared_ptr<const engine::AnimatorController> (*BuiltIn)() = nullptr;
    bool Exists() const { return Path || BuiltIn; }
};

// The entry point of a scene: a room scene holds one Room, a level scene one Level.
enum class EntryPoint { None, Room, Level };

struct ObjectKind {
    const char* Name;
    bool Touchable;  // always gets a collider, a UiObject and a TouchPad
    DefaultAnimator Animator;
    std::span<const FieldRule> Fields;
    void (*Build)(RoomBuilder& builder, BuiltObject& built);
    const char* SpriteField = nullptr;     // the field whose sprite it shows when it names no "Sprite"
    const char* SpriteRequired = nullptr;  // why its own "Sprite" is required, when it is
    ::EntryPoint EntryPoint = EntryPoint::None;

    const FieldRule* FindField(std::string_view name) const;
};

std::span<const ObjectKind> ObjectKinds();
const ObjectKind* FindObjectKind(std::string_view name);
// The kind of an object that names none: a plain sprite.
const ObjectKind& PlainObjectKind();
