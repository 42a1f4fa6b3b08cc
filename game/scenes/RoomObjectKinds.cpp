/*
 * Holds the table of object kinds and the build functions its rows point to. The reader looks a
 * kind up by name and checks the object's fields against the row's rules; the builder then calls
 * the row's build function, which adds components to the object and fills them from those fields.
 * Sprites, clips and plain values are set at once, while fields naming other objects are set in a
 * Link, because the named object may not exist yet. A new field needs both a rule here and a build
 * function that reads it under the same spelling.
 */
#include "scenes/RoomObjectKinds.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "gameplay/ButtonItem.h"
#include "gameplay/DoorItem.h"
#include "gameplay/DoorSystem.h"
#include "gameplay/InGameKeyboard.h"
#include "gameplay/Level.h"
#include "gameplay/RoomManager.h"
#include "gameplay/ZoomableItem.h"
#include "scenes/RoomBuilder.h"
#include "scenes/RoomSceneReader.h"
#include "story/TvSystem.h"

using engine::GameObject;
using nlohmann::json;

namespace {

// Returns the named field, or the fallback when the object doesn't give it. The contains test has
// to come first, since indexing a const json with a missing key is undefined. The get would throw
// on a wrong type, which is why the reader drops badly typed fields beforehand.
template <class T>
T Value(const json& fields, const char* name, T fallback) {
    return fields.contains(name) ? fields[name].get<T>() : fallback;
}

// The kind "Door" matters: BuildDoor is what adds the DoorSystem that BuildRoom's link looks up on
// this object.
constexpr FieldRule RoomFields[] = {{"DoorManager", FieldType::Object, "Door"}};
constexpr FieldRule ZoomableFields[] = {{"IsBook", FieldType::Bool},
                                        {"BookText", FieldType::Text},
                                        {"BigSize", FieldType::Number},
                                        {"PreviewObject", FieldType::Object},
                                        {"CurrentState", FieldType::State}};
// Field names are compared character by character with the file's keys, so the spelling here, in
// the lookups below and in the scene files has to change together.
constexpr FieldRule SoundButtonFields[] = {{"AudioiSource", FieldType::Clip},
                                           {"GreenSprite", FieldType::Sprite},
                                           {"RedSprite", FieldType::Sprite}};
constexpr FieldRule SpriteButtonFields[] = {{"ActiveSpriteObj", FieldType::Object},
                                            {"ActiveSpriteTime", FieldType::Number}};
constexpr FieldRule DoorFields[] = {{"DoorOpenSprite", FieldType::Sprite},
                                    {"DoorCloseSprite", FieldType::Sprite},
                                    {"IsCustomAnimator", FieldType::Bool},
                                    {"CostumAniamtor", FieldType::AnimatedObject}};
constexpr FieldRule TelevisionFields[] = {{"ScreenParentObj", FieldType::Object},
                                          {"OnBarfakObj", FieldType::Object},
                                          {"OffBarfakObj", FieldType::Object},
                                          {"TalkBarfakObj", FieldType::Object},
                                          {"Dolls", FieldType::AnimatedObjects}};
constexpr FieldRule KeyboardFields[] = {{"IsActive", FieldType::Bool}};

// The RoomManager: its sprite is the base the camera fits.
void BuildRoom(RoomBuilder& builder, BuiltObject& built) {
    auto& room = built.Object.AddComponent<RoomManager>();
    room.BaseRoomSpriteRenderer = built.Renderer;
    // The link owns a copy of the fields, but holds the builder and the component by reference, so
    // it has to run while both are alive. Without a "DoorManager" field the member keeps its
    // value.
    builder.Link([&builder, &room, fields = built.Def.Fields] {
        if (GameObject* door = builder.Object(fields, "DoorManager")) room.DoorManager = door->GetComponent<DoorSystem>();
    });
}

// Shared by BuildZoomable and BuildFalling; it returns the item so that the caller can add to it.
ZoomableItem& AddZoomable(RoomBuilder& builder, BuiltObject& built) {
    const json& fields = built.Def.Fields;
    auto& item = built.Object.AddComponent<ZoomableItem>();
    item.TouchPad = built.Pad;
    item.MyTransform = &built.Object;
    item.IsBook = Value(fields, "IsBook", false);
    item.BookText = Value<std::string>(fields, "BookText", "");
    // The component's own value is the fallback, so a file without "BigSize" keeps the component's
    // default.
    item.BigSize = Value(fields, "BigSize", item.BigSize);
    // The reader admits just "Big" and "Small", and a missing field counts as "Small".
    item.CurrentState = Value<std::string>(fields, "CurrentState", "Small") == "Big" ? ZoomableItem::State::Big
                                                                                  : ZoomableItem::State::Small;
    builder.Link([&builder, &item, fields] { item.PreviewObject = builder.Object(fields, "PreviewObject"); });
    return item;
}

void BuildZoomable(RoomBuilder& builder, BuiltObject& built) { AddZoomable(builder, built); }

// A zoomable item plus an animator. The animator is the file's if it names one, otherwise the one
// made from the row's FallController.
void BuildFalling(RoomBuilder& builder, BuiltObject& built) {
    ZoomableItem& item = AddZoomable(builder, built);
    item.isFalling = true;
    engine::Animator& animator = builder.OwnAnimator(built);
    // The item enables it on each touch; it rests until then.
    animator.SetEnabled(false);
    item.MyAnimator = &animator;
}

// Sets what both button kinds share; the caller still has to choose the Type.
ButtonItem& AddButton(BuiltObject& built) {
    auto& button = built.Object.AddComponent<ButtonItem>();
    button.TouchPad = built.Pad;
    button.MyTransform = &built.Object;
    button.ButtonSprite = built.Renderer;
    return button;
}

void BuildSoundButton(RoomBuilder& builder, BuiltObject& built) {
    const json& fields = built.Def.Fields;
    ButtonItem& button = AddButton(built);
    button.Type = ButtonItem::ButtonType::AudioPlayer;
    auto& source = built.Object.AddComponent<engine::AudioSource>();
    // Clips and sprites are resources rather than scene objects, so they can be fetched right away
    // without a link.
    source.Clip = builder.Clip(fields, "AudioiSource");
    source.Group = engine::AudioGroup::Effects;
    button.AudioiSource = &source;
    button.GreenSprite = builder.Sprite(fields, "GreenSprite");
    button.RedSprite = builder.Sprite(fields, "RedSprite");
}

void BuildSpriteButton(RoomBuilder& builder, BuiltObject& built) {
    const json& fields = built.Def.Fields;
    ButtonItem& button = AddButton(built);
    button.Type = ButtonItem::ButtonType::ActiveSprite;
    button.ActiveSpriteTime = Value(fields, "ActiveSpriteTime", button.ActiveSpriteTime);
    // The target may come later in the file than the button, so its path is resolved only when the
    // links run.
    builder.Link([&builder, &button, fields] { button.ActiveSpriteObj = builder.Object(fields, "ActiveSpriteObj"); });
}

// Its own animator is the shake; CostumAniamtor names an object whose animator opens it.
void BuildDoor(RoomBuilder& builder, BuiltObject& built) {
    const json& fields = built.Def.Fields;
    auto& door = built.Object.AddComponent<DoorSystem>();
    door.DoorSpriteRenderer = built.Renderer;
    door.DoorOpenSprite = builder.Sprite(fields, "DoorOpenSprite");
    door.DoorCloseSprite = builder.Sprite(fields, "DoorCloseSprite");
    // When the file names no "Animator", this adds the row's default, Animations/DoorShake.
    door.DoorAnimator = &builder.OwnAnimator(built);
    door.IsCustomAnimator = Value(fields, "IsCustomAnimator", false);
    door.MyTouchPad = built.Pad;
    builder.Link([&builder, &door, fields] { door.CostumAniamtor = builder.AnimatorOf(fields, "CostumAniamtor"); });
}

void BuildDoorItem(RoomBuilder&, BuiltObject& built) { built.Object.AddComponent<DoorItem>(); }

// Its own animator zooms; Dolls are the puppets, by character, each with an animator.
void BuildTelevision(RoomBuilder& builder, BuiltObject& built) {
    auto& tv = built.Object.AddComponent<TvSystem>();
    auto& source = built.Object.AddComponent<engine::AudioSource>();
    source.Group = engine::AudioGroup::Dialogue;
    tv.MyAudioSource = &source;
    tv.MyAnimator = &builder.OwnAnimator(built);
    builder.Link([&builder, &tv, fields = built.Def.Fields] {
        tv.ScreenParentObj = builder.Object(fields, "ScreenParentObj");
        tv.OnBarfakObj = builder.Object(fields, "OnBarfakObj");
        tv.OffBarfakObj = builder.Object(fields, "OffBarfakObj");
        tv.TalkBarfakObj = builder.Object(fields, "TalkBarfakObj");
        // A missing "Dolls" field gives an empty array, so the loop does nothing and both lists
        // get no entries.
        for (const json& path : Value(fields, "Dolls", json::array())) {
            GameObject* doll = builder.Object(path.get<std::string>());
            tv.Dolls.push_back(doll);
            // One entry is pushed to each list for each path, even a null one, so that equal
            // indexes mean the same doll: with "Dolls": ["A", "B"], entry 1 of both lists belongs
            // to B.
            tv.DollsAniamtor.push_back(doll ? doll->GetComponent<engine::Animator>() : nullptr);
        }
    });
}

// Touching it opens the answer keyboard.
void BuildKeyboard(RoomBuilder&, BuiltObject& built) {
    auto& keyboard = built.Object.AddComponent<InGameKeyboard>();
    keyboard.MyTouchPad = built.Pad;
    // A keyboard is active unless its file says "IsActive": false.
    keyboard.IsActive = Value(built.Def.Fields, "IsActive", true);
}

void BuildLevel(RoomBuilder&, BuiltObject& built) { built.Object.AddComponent<Level>(); }

// The columns follow the member order of ObjectKind, so a new member in the middle of that struct
// shifts these rows. "Sprite" must stay first, because PlainObjectKind returns row 0. Falling
// reuses the zoomable fields and leaves its animator path null to use a built-in controller
// instead. The rows have static lifetime, so pointers to them can be kept in object definitions.
const ObjectKind Kinds[] = {
    // name           touchable  default animator               fields              build
    {"Sprite",        false,     {},                            {},                 nullptr},
    {"Room",          false,     {},                            RoomFields,         BuildRoom,
     nullptr, "a room needs its base sprite", EntryPoint::Room},
    {"Zoomable",      true,      {},                            ZoomableFields,     BuildZoomable},
    {"Falling",       true,      {nullptr, ZoomableItem::FallController}, ZoomableFields, BuildFalling},
    {"SoundButton",   true,      {},                            SoundButtonFields,  BuildSoundButton, "GreenSprite"},
    {"SpriteButton",  true,      {},                            SpriteButtonFields, BuildSpriteButton},
    {"Door",          true,      {"Animations/DoorShake"},      DoorFields,         BuildDoor, "DoorCloseSprite"},
    {"DoorItem",      false,     {},                            {},                 BuildDoorItem},
    {"Television",    false,     {"Animations/TvZoom"},         TelevisionFields,   BuildTelevision},
    {"Keyboard",      true,      {},                            KeyboardFields,     BuildKeyboard},
    {"Level",         false,     {},                            {},                 BuildLevel,
     nullptr, nullptr, EntryPoint::Level},
};

} // namespace

// Searches the row's rules by exact, case-sensitive text. Null means that the kind has no such
// field, which the reader reports as a problem.
const FieldRule* ObjectKind::FindField(std::string_view name) const {
    for (const FieldRule& field : Fields)
        if (name == field.Name) return &field;
    return nullptr;
}

std::span<const ObjectKind> ObjectKinds() { return Kinds; }

const ObjectKind* FindObjectKind(std::string_view name) {
    // The iterators of a plain array are pointers, so the match can be returned directly as the
    // row's address; only the end pointer has to be turned into null.
    const auto found = std::find_if(std::begin(Kinds), std::end(Kinds), [&](const ObjectKind& kind) { return name == kind.Name; });
    return found == std::end(Kinds) ? nullptr : found;
}

const ObjectKind& PlainObjectKind() { return Kinds[0]; }
