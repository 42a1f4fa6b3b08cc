#include "scenes/RoomScene.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/ButtonItem.h"
#include "gameplay/DoorItem.h"
#include "gameplay/DoorSystem.h"
#include "gameplay/InGameKeyboard.h"
#include "gameplay/Level.h"
#include "gameplay/RoomManager.h"
#include "gameplay/ZoomableItem.h"
#include "input/TouchPad.h"
#include "input/UiObject.h"
#include "story/TvSystem.h"
#include "text/JsonFields.h"

using engine::GameObject;
using JsonFields::Path;
using nlohmann::json;

namespace {

enum class Kind { Sprite, Room, Zoomable, Falling, SoundButton, SpriteButton, Door, DoorItem, Television, Keyboard, Level };

constexpr std::pair<const char*, Kind> KindNames[] = {
    {"Sprite", Kind::Sprite},         {"Room", Kind::Room},
    {"Zoomable", Kind::Zoomable},     {"Falling", Kind::Falling},
    {"SoundButton", Kind::SoundButton}, {"SpriteButton", Kind::SpriteButton},
    {"Door", Kind::Door},             {"DoorItem", Kind::DoorItem},
    {"Television", Kind::Television}, {"Keyboard", Kind::Keyboard},
    {"Level", Kind::Level},
};

bool IsTouchable(Kind kind) {
    switch (kind) {
    case Kind::Zoomable: case Kind::Falling: case Kind::SoundButton: case Kind::SpriteButton: case Kind::Door:
    case Kind::Keyboard: return true;
    default: return false;
    }
}

// What a configured field holds.
enum class FieldType {
    Bool, Number, Text, State,
    Sprite,          // a sprite resource path
    Clip,            // an audio resource path
    Object,          // a "Name" path of this file
    AnimatedObject,  // a "Name" path of an object that has an "Animator"
    AnimatedObjects, // an array of those
    DoorObject,      // a "Name" path of a Door object
};

struct FieldRule {
    const char* Name;
    FieldType Type;
};

constexpr FieldRule RoomFields[] = {{"DoorManager", FieldType::DoorObject}};
constexpr FieldRule ZoomableFields[] = {{"IsBook", FieldType::Bool},
                                        {"BookText", FieldType::Text},
                                        {"BigSize", FieldType::Number},
                                        {"PreviewObject", FieldType::Object},
                                        {"CurrentState", FieldType::State}};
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

std::span<const FieldRule> FieldsOf(Kind kind) {
    switch (kind) {
    case Kind::Room: return RoomFields;
    case Kind::Zoomable: case Kind::Falling: return ZoomableFields;
    case Kind::SoundButton: return SoundButtonFields;
    case Kind::SpriteButton: return SpriteButtonFields;
    case Kind::Door: return DoorFields;
    case Kind::Television: return TelevisionFields;
    case Kind::Keyboard: return KeyboardFields;
    default: return {};
    }
}

const FieldRule* FindField(Kind kind, const std::string& name) {
    for (const FieldRule& field : FieldsOf(kind))
        if (name == field.Name) return &field;
    return nullptr;
}

// An object as read from the file; fields that failed to read are left out.
struct ObjectDef {
    std::string Name;
    std::string Where;       // its place in the file, for messages: "Objects[2].Children[0]"
    std::string ObjectPath;  // "Tv/Screen"
    ::Kind Kind = ::Kind::Sprite;
    engine::Vec3 Position;
    engine::Vec3 Scale{1, 1, 1};
    float Rotation = 0;
    std::string Sprite;
    std::optional<engine::Color> Color;
    int SortingOrder = 0;
    bool Active = true;
    bool HasCollider = false;
    engine::Vec3 ColliderCenter, ColliderSize;  // zero size: the sprite's
    bool HasTouchPad = false;
    UiGroups Group = UiGroups::General;
    bool InGameManualDisable = false;
    std::string Animator;
    json Fields = json::object();
    std::vector<ObjectDef> Children;
};

// Reads a scene file into definitions, listing every problem; what is wrong is left out, so the rest
// can still be built.
class RoomReader {
public:
    RoomReader(const engine::Resources& resources, std::string file) : _resources(resources), _file(std::move(file)) {}

    std::vector<ObjectDef> Read(const json& document, RoomSceneRole role) {
        std::vector<ObjectDef> roots;
        if (!document.is_object()) {
            Problem("", "expected an object with \"Objects\"");
            return roots;
        }
        const auto objects = document.find("Objects");
        if (objects == document.end() || !objects->is_array()) {
            Problem("Objects", "expected an array of objects");
            return roots;
        }
        for (std::size_t i = 0; i < objects->size(); ++i) {
            if (std::optional<ObjectDef> object = ReadObject((*objects)[i], Path("", "Objects", i), ""))
                roots.push_back(std::move(*object));
        }
        for (ObjectDef& root : roots) CheckReferences(root);
        CheckEntryPoint(role);
        return roots;
    }

    const std::vector<std::string>& Problems() const { return _problems; }

private:
    void Problem(const std::string& where, const std::string& problem) {
        _problems.push_back(_file + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    static std::optional<engine::Vec3> ReadVector(const json& value, bool allowScalar) {
        if (allowScalar && value.is_number()) {
            const float s = value.get<float>();
            return engine::Vec3{s, s, 1};
        }
        if (!value.is_array() || value.size() < 2 || value.size() > 3) return std::nullopt;
        for (const json& part : value)
            if (!part.is_number()) return std::nullopt;
        return engine::Vec3{value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0};
    }

    bool ResourceExists(const std::string& path, std::initializer_list<const char*> extensions) const {
        return !path.empty() && _resources.Find(path, extensions).has_value();
    }

    std::optional<std::string> ReadSprite(const json& value, const std::string& where) {
        if (!value.is_string()) {
            Problem(where, "expected a sprite path");
            return std::nullopt;
        }
        if (!ResourceExists(value.get<std::string>(), {".svg", ".png"})) {
            Problem(where, "no sprite \"" + value.get<std::string>() + "\"");
            return std::nullopt;
        }
        return value.get<std::string>();
    }

    std::optional<ObjectDef> ReadObject(const json& value, const std::string& where, const std::string& parentPath) {
        if (!value.is_object()) {
            Problem(where, "expected an object");
            return std::nullopt;
        }
        ObjectDef object;
        object.Where = where;
        const auto name = value.find("Name");
        if (name == value.end() || !name->is_string() || name->get<std::string>().empty() ||
            name->get<std::string>().find('/') != std::string::npos) {
            Problem(Path(where, "Name"), "expected a name without '/'");
            return std::nullopt;
        }
        object.Name = name->get<std::string>();
        object.ObjectPath = parentPath.empty() ? object.Name : parentPath + "/" + object.Name;
        if (!_paths.insert(object.ObjectPath).second)
            Problem(Path(where, "Name"), "a second object at \"" + object.ObjectPath + "\"");

        for (const auto& [key, field] : value.items()) {
            const std::string at = Path(where, key);
            if (key == "Name") continue;
            if (key == "Kind") {
                ReadKind(field, at, object);
            } else if (key == "Position" || key == "Scale") {
                std::optional<engine::Vec3> vector = ReadVector(field, key == "Scale");
                if (!vector) {
                    Problem(at, key == "Scale" ? "expected a number or [x, y(, z)]" : "expected [x, y(, z)]");
                } else if (key == "Position") {
                    object.Position = *vector;
                } else {
                    object.Scale = {vector->X, vector->Y, field.is_array() && field.size() == 3 ? vector->Z : 1};
                }
            } else if (key == "Rotation") {
                if (field.is_number()) object.Rotation = field.get<float>();
                else Problem(at, "expected a number of degrees");
            } else if (key == "Sprite") {
                if (std::optional<std::string> sprite = ReadSprite(field, at)) object.Sprite = *sprite;
            } else if (key == "Color") {
                ReadColor(field, at, object);
            } else if (key == "SortingOrder") {
                if (field.is_number_integer()) object.SortingOrder = field.get<int>();
                else Problem(at, "expected a whole number");
            } else if (key == "Active") {
                if (field.is_boolean()) object.Active = field.get<bool>();
                else Problem(at, "expected true or false");
            } else if (key == "Collider") {
                ReadCollider(field, at, object);
            } else if (key == "TouchPad") {
                ReadTouchPad(field, at, object);
            } else if (key == "Animator") {
                if (field.is_string() && ResourceExists(field.get<std::string>(), {".json"})) {
                    object.Animator = field.get<std::string>();
                } else {
                    Problem(at, field.is_string() ? "no animation \"" + field.get<std::string>() + "\"" : "expected an animation path");
                }
            } else if (key != "Fields" && key != "Children") {
                Problem(at, "unknown key");
            }
        }
        if (const auto fields = value.find("Fields"); fields != value.end()) ReadFields(*fields, Path(where, "Fields"), object);
        if (object.Kind == Kind::Room && object.Sprite.empty()) Problem(Path(where, "Sprite"), "a room needs its base sprite");

        if (const auto children = value.find("Children"); children != value.end()) {
            if (!children->is_array()) {
                Problem(Path(where, "Children"), "expected an array of objects");
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    if (std::optional<ObjectDef> child = ReadObject((*children)[i], Path(where, "Children", i), object.ObjectPath))
                        object.Children.push_back(std::move(*child));
                }
            }
        }
        _kinds[object.ObjectPath] = {object.Kind, !object.Animator.empty() || DefaultAnimator(object.Kind)};
        return object;
    }

    void ReadKind(const json& field, const std::string& at, ObjectDef& object) {
        if (field.is_string()) {
            for (const auto& [text, kind] : KindNames) {
                if (field.get<std::string>() == text) {
                    object.Kind = kind;
                    return;
                }
            }
        }
        std::string known;
        for (const auto& [text, kind] : KindNames) known += (known.empty() ? "" : ", ") + std::string(text);
        Problem(at, (field.is_string() ? "unknown kind \"" + field.get<std::string>() + "\"" : std::string("expected a kind")) +
                        " (" + known + ")");
    }

    void ReadColor(const json& field, const std::string& at, ObjectDef& object) {
        bool ok = field.is_array() && (field.size() == 3 || field.size() == 4);
        for (std::size_t i = 0; ok && i < field.size(); ++i) ok = field[i].is_number();
        if (!ok) {
            Problem(at, "expected [r, g, b(, a)] from 0 to 1");
            return;
        }
        object.Color = engine::Color{field[0].get<float>(), field[1].get<float>(), field[2].get<float>(),
                                     field.size() == 4 ? field[3].get<float>() : 1.0f};
    }

    void ReadCollider(const json& field, const std::string& at, ObjectDef& object) {
        if (field.is_boolean()) {
            object.HasCollider = field.get<bool>();
            return;
        }
        if (!field.is_object()) {
            Problem(at, "expected true or { \"Center\", \"Size\" }");
            return;
        }
        object.HasCollider = true;
        for (const auto& [key, part] : field.items()) {
            std::optional<engine::Vec3> vector = ReadVector(part, false);
            if ((key != "Center" && key != "Size")) Problem(Path(at, key), "unknown key");
            else if (!vector) Problem(Path(at, key), "expected [x, y(, z)]");
            else if (key == "Center") object.ColliderCenter = *vector;
            else object.ColliderSize = {vector->X, vector->Y, part.size() == 3 ? vector->Z : 0.2f};
        }
    }

    void ReadTouchPad(const json& field, const std::string& at, ObjectDef& object) {
        if (!field.is_object()) {
            Problem(at, "expected { \"Group\", \"InGameManualDisable\" }");
            return;
        }
        object.HasTouchPad = true;
        for (const auto& [key, part] : field.items()) {
            if (key == "Group") {
                if (part == "General") object.Group = UiGroups::General;
                else if (part == "None") object.Group = UiGroups::None;
                else Problem(Path(at, key), "expected \"General\" or \"None\"");
            } else if (key == "InGameManualDisable") {
                if (part.is_boolean()) object.InGameManualDisable = part.get<bool>();
                else Problem(Path(at, key), "expected true or false");
            } else {
                Problem(Path(at, key), "unknown key");
            }
        }
    }

    void ReadFields(const json& fields, const std::string& at, ObjectDef& object) {
        if (!fields.is_object()) {
            Problem(at, "expected an object");
            return;
        }
        for (const auto& [name, value] : fields.items()) {
            const std::string where = Path(at, name);
            const FieldRule* rule = FindField(object.Kind, name);
            if (!rule) {
                Problem(where, "not a field of a " + std::string(KindName(object.Kind)));
                continue;
            }
            if (ReadField(*rule, value, where)) object.Fields[name] = value;
        }
    }

    bool ReadField(const FieldRule& rule, const json& value, const std::string& where) {
        switch (rule.Type) {
        case FieldType::Bool:
            if (value.is_boolean()) return true;
            Problem(where, "expected true or false");
            return false;
        case FieldType::Number:
            if (value.is_number()) return true;
            Problem(where, "expected a number");
            return false;
        case FieldType::Text:
            if (value.is_string()) return true;
            Problem(where, "expected a string");
            return false;
        case FieldType::State:
            if (value == "Big" || value == "Small") return true;
            Problem(where, "expected \"Big\" or \"Small\"");
            return false;
        case FieldType::Sprite:
            return ReadSprite(value, where).has_value();
        case FieldType::Clip:
            if (value.is_string() && ResourceExists(value.get<std::string>(), {".ogg", ".wav"})) return true;
            Problem(where, value.is_string() ? "no clip \"" + value.get<std::string>() + "\"" : "expected a clip path");
            return false;
        case FieldType::Object: case FieldType::AnimatedObject: case FieldType::DoorObject:
            if (value.is_string()) return true;
            Problem(where, "expected an object path");
            return false;
        case FieldType::AnimatedObjects:
            if (value.is_array() && std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_string(); }))
                return true;
            Problem(where, "expected an array of object paths");
            return false;
        }
        return false;
    }

    // References are checked once the whole file is known; a bad one is dropped.
    void CheckReferences(ObjectDef& object) {
        for (auto it = object.Fields.begin(); it != object.Fields.end();) {
            const FieldRule* rule = FindField(object.Kind, it.key());
            const std::string where = Path(Path(object.Where, "Fields"), it.key());
            bool ok = true;
            if (rule->Type == FieldType::AnimatedObjects) {
                for (std::size_t i = 0; i < it->size(); ++i) ok = CheckReference(*rule, (*it)[i], where + "[" + std::to_string(i) + "]") && ok;
            } else if (rule->Type == FieldType::Object || rule->Type == FieldType::AnimatedObject ||
                       rule->Type == FieldType::DoorObject) {
                ok = CheckReference(*rule, *it, where);
            }
            it = ok ? std::next(it) : object.Fields.erase(it);
        }
        for (ObjectDef& child : object.Children) CheckReferences(child);
    }

    bool CheckReference(const FieldRule& rule, const json& value, const std::string& where) {
        const std::string path = value.get<std::string>();
        const auto found = _kinds.find(path);
        if (found == _kinds.end()) {
            Problem(where, "no object \"" + path + "\" in this file");
            return false;
        }
        if (rule.Type == FieldType::DoorObject && found->second.Kind != Kind::Door) {
            Problem(where, "\"" + path + "\" is not a Door");
            return false;
        }
        if ((rule.Type == FieldType::AnimatedObject || rule.Type == FieldType::AnimatedObjects) && !found->second.Animated) {
            Problem(where, "\"" + path + "\" has no Animator");
            return false;
        }
        return true;
    }

    void CheckEntryPoint(RoomSceneRole role) {
        int rooms = 0, levels = 0;
        for (const auto& [path, entry] : _kinds) {
            rooms += entry.Kind == Kind::Room;
            levels += entry.Kind == Kind::Level;
        }
        if (role == RoomSceneRole::Room && rooms != 1) Problem("Objects", "a room scene needs one Room object, found " + std::to_string(rooms));
        if (role == RoomSceneRole::Level && levels != 1) Problem("Objects", "a level scene needs one Level object, found " + std::to_string(levels));
        if (role == RoomSceneRole::Either && rooms + levels != 1)
            Problem("Objects", "a scene needs one Room or Level object, found " + std::to_string(rooms + levels));
    }

public:
    static const char* KindName(Kind kind) {
        for (const auto& [text, k] : KindNames)
            if (k == kind) return text;
        return "";
    }
    // The kinds whose own object always carries an animator.
    static bool DefaultAnimator(Kind kind) {
        return kind == Kind::Falling || kind == Kind::Door || kind == Kind::Television;
    }

private:
    struct KindEntry {
        ::Kind Kind;
        bool Animated;
    };
    const engine::Resources& _resources;
    std::string _file;
    std::vector<std::string> _problems;
    std::set<std::string> _paths;                     // every object path read, to find a second one
    std::map<std::string, KindEntry> _kinds;          // every object read, by path
};

// Builds the objects of a scene from definitions. References between objects are set once every
// object exists.
class RoomBuilder {
public:
    explicit RoomBuilder(engine::Scene& scene)
        : _scene(scene), _display(scene.GetWorld().FindModule<engine::Display>()), _audio(engine::Audio::Current()) {}

    void Build(const std::vector<ObjectDef>& roots) {
        for (const ObjectDef& root : roots) Build(root, nullptr);
        for (const auto& link : _links) link();
        // Last, so the links could still reach objects that start hidden.
        for (auto& [object, active] : _activity) object->SetActive(active);
    }

private:
    std::shared_ptr<engine::Sprite> Sprite(const std::string& path) const {
        return _display && !path.empty() ? _display->LoadSprite(path) : nullptr;
    }
    std::shared_ptr<engine::Sprite> Sprite(const json& fields, const char* name) const {
        return fields.contains(name) ? Sprite(fields[name].get<std::string>()) : nullptr;
    }
    const engine::AudioClip* Clip(const json& fields, const char* name) const {
        return _audio && fields.contains(name) ? _audio->LoadClip(fields[name].get<std::string>()) : nullptr;
    }
    GameObject* Object(const std::string& path) const {
        const auto found = _objects.find(path);
        return found == _objects.end() ? nullptr : found->second;
    }
    GameObject* Object(const json& fields, const char* name) const {
        return fields.contains(name) ? Object(fields[name].get<std::string>()) : nullptr;
    }
    engine::Animator* AnimatorOf(const json& fields, const char* name) const {
        GameObject* object = Object(fields, name);
        return object ? object->GetComponent<engine::Animator>() : nullptr;
    }
    template <class T>
    static T Value(const json& fields, const char* name, T fallback) {
        return fields.contains(name) ? fields[name].get<T>() : fallback;
    }

    engine::Animator& AddAnimator(GameObject& object, const std::string& path) {
        auto& animator = object.AddComponent<engine::Animator>();
        if (auto controller = engine::AnimatorSystem::Of(_scene.GetWorld()).LoadController(path)) {
            animator.SetController(controller);
        } else {
            engine::Log::Error("Room \"" + _scene.Name() + "\": " + object.Path() + ": no animation \"" + path + "\"");
        }
        return animator;
    }

    void Build(const ObjectDef& def, GameObject* parent) {
        GameObject& object = parent ? parent->CreateChild(def.Name) : _scene.CreateObject(def.Name);
        _objects[def.ObjectPath] = &object;
        _activity.emplace_back(&object, def.Active);
        object.LocalPosition = def.Position;
        object.LocalScale = def.Scale;
        object.LocalRotation = def.Rotation;

        engine::SpriteRenderer* renderer = nullptr;
        std::string sprite = def.Sprite;
        if (sprite.empty() && def.Kind == Kind::SoundButton) sprite = Value<std::string>(def.Fields, "GreenSprite", "");
        if (sprite.empty() && def.Kind == Kind::Door) sprite = Value<std::string>(def.Fields, "DoorCloseSprite", "");
        if (!sprite.empty() || def.Color) {
            renderer = &object.AddComponent<engine::SpriteRenderer>();
            renderer->Sprite = Sprite(sprite);
            renderer->Color = def.Color.value_or(engine::Color::White());
            renderer->SortingOrder = def.SortingOrder;
        }
        engine::Animator* animator = nullptr;
        if (!def.Animator.empty()) animator = &AddAnimator(object, def.Animator);

        TouchPad* pad = nullptr;
        if (def.HasCollider || IsTouchable(def.Kind)) {
            auto& collider = object.AddComponent<engine::BoxCollider>();
            collider.Center = def.ColliderCenter;
            collider.Size = def.ColliderSize;
        }
        if (def.HasTouchPad || IsTouchable(def.Kind)) {
            object.AddComponent<UiObject>().MyUI_Group = def.Group;
            pad = &object.AddComponent<TouchPad>();
            pad->InGameManualDisable = def.InGameManualDisable;
        }
        AddKind(def, object, renderer, animator, pad);
        for (const ObjectDef& child : def.Children) Build(child, &object);
    }

    void AddKind(const ObjectDef& def, GameObject& object, engine::SpriteRenderer* renderer, engine::Animator* animator,
                 TouchPad* pad) {
        const json& fields = def.Fields;
        switch (def.Kind) {
        case Kind::Sprite: return;
        case Kind::Level: object.AddComponent<Level>(); return;
        case Kind::DoorItem: object.AddComponent<DoorItem>(); return;
        case Kind::Room: {
            auto& room = object.AddComponent<RoomManager>();
            room.BaseRoomSpriteRenderer = renderer;
            _links.push_back([this, &room, fields] {
                if (GameObject* door = Object(fields, "DoorManager")) room.DoorManager = door->GetComponent<DoorSystem>();
            });
            return;
        }
        case Kind::Zoomable: case Kind::Falling: {
            auto& item = object.AddComponent<ZoomableItem>();
            item.TouchPad = pad;
            item.MyTransform = &object;
            item.IsBook = Value(fields, "IsBook", false);
            item.BookText = Value<std::string>(fields, "BookText", "");
            item.BigSize = Value(fields, "BigSize", item.BigSize);
            item.CurrentState = Value<std::string>(fields, "CurrentState", "Small") == "Big" ? ZoomableItem::State::Big
                                                                                          : ZoomableItem::State::Small;
            if (def.Kind == Kind::Falling) {
                item.isFalling = true;
                if (!animator) {
                    animator = &object.AddComponent<engine::Animator>();
                    animator->SetController(ZoomableItem::FallController());
                }
                // The item enables it on each touch; it rests until then.
                animator->SetEnabled(false);
                item.MyAnimator = animator;
            }
            _links.push_back([this, &item, fields] { item.PreviewObject = Object(fields, "PreviewObject"); });
            return;
        }
        case Kind::SoundButton: case Kind::SpriteButton: {
            auto& button = object.AddComponent<ButtonItem>();
            button.TouchPad = pad;
            button.MyTransform = &object;
            button.ButtonSprite = renderer;
            if (def.Kind == Kind::SoundButton) {
                button.Type = ButtonItem::ButtonType::AudioPlayer;
                auto& source = object.AddComponent<engine::AudioSource>();
                source.Clip = Clip(fields, "AudioiSource");
                source.Group = engine::AudioGroup::Effects;
                button.AudioiSource = &source;
                button.GreenSprite = Sprite(fields, "GreenSprite");
                button.RedSprite = Sprite(fields, "RedSprite");
            } else {
                button.Type = ButtonItem::ButtonType::ActiveSprite;
                button.ActiveSpriteTime = Value(fields, "ActiveSpriteTime", button.ActiveSpriteTime);
                _links.push_back([this, &button, fields] { button.ActiveSpriteObj = Object(fields, "ActiveSpriteObj"); });
            }
            return;
        }
        case Kind::Door: {
            auto& door = object.AddComponent<DoorSystem>();
            door.DoorSpriteRenderer = renderer;
            door.DoorOpenSprite = Sprite(fields, "DoorOpenSprite");
            door.DoorCloseSprite = Sprite(fields, "DoorCloseSprite");
            door.DoorAnimator = animator ? animator : &AddAnimator(object, "Animations/DoorShake");
            door.IsCustomAnimator = Value(fields, "IsCustomAnimator", false);
            door.MyTouchPad = pad;
            _links.push_back([this, &door, fields] { door.CostumAniamtor = AnimatorOf(fields, "CostumAniamtor"); });
            return;
        }
        case Kind::Television: {
            auto& tv = object.AddComponent<TvSystem>();
            auto& source = object.AddComponent<engine::AudioSource>();
            source.Group = engine::AudioGroup::Dialogue;
            tv.MyAudioSource = &source;
            tv.MyAnimator = animator ? animator : &AddAnimator(object, "Animations/TvZoom");
            _links.push_back([this, &tv, fields] {
                tv.ScreenParentObj = Object(fields, "ScreenParentObj");
                tv.OnBarfakObj = Object(fields, "OnBarfakObj");
                tv.OffBarfakObj = Object(fields, "OffBarfakObj");
                tv.TalkBarfakObj = Object(fields, "TalkBarfakObj");
                for (const json& path : Value(fields, "Dolls", json::array())) {
                    GameObject* doll = Object(path.get<std::string>());
                    tv.Dolls.push_back(doll);
                    tv.DollsAniamtor.push_back(doll ? doll->GetComponent<engine::Animator>() : nullptr);
                }
            });
            return;
        }
        case Kind::Keyboard: {
            auto& keyboard = object.AddComponent<InGameKeyboard>();
            keyboard.MyTouchPad = pad;
            keyboard.IsActive = Value(fields, "IsActive", true);
            return;
        }
        }
    }

    engine::Scene& _scene;
    engine::Display* _display;
    engine::Audio* _audio;
    std::map<std::string, GameObject*> _objects;
    std::vector<std::pair<GameObject*, bool>> _activity;
    std::vector<std::function<void()>> _links;
};

std::string FileOf(const std::string& sceneName) { return "Rooms/" + sceneName + ".json"; }

// Parses the file; nullopt with a problem when it is missing or not JSON.
std::optional<json> LoadFile(const engine::Resources& resources, const std::string& sceneName,
                             std::vector<std::string>& problems) {
    const std::string file = FileOf(sceneName);
    const std::optional<std::filesystem::path> path = resources.Find("Rooms/" + sceneName, {".json"});
    if (!path) {
        problems.push_back(file + ": missing");
        return std::nullopt;
    }
    std::string error;
    std::optional<json> document = resources.LoadJson("Rooms/" + sceneName, &error);
    if (!document) problems.push_back(error);
    return document;
}

} // namespace

std::vector<std::string> CheckRoomScene(const engine::Resources& resources, const std::string& sceneName,
                                        RoomSceneRole role) {
    std::vector<std::string> problems;
    std::optional<json> document = LoadFile(resources, sceneName, problems);
    if (!document) return problems;
    RoomReader reader(resources, FileOf(sceneName));
    reader.Read(*document, role);
    return reader.Problems();
}

engine::SceneManager::Resolver RoomSceneResolver() {
    return [](const std::string& name, engine::Scene& scene) {
        const engine::Resources& resources = scene.GetWorld().Resources();
        std::vector<std::string> problems;
        std::optional<json> document = LoadFile(resources, name, problems);
        for (const std::string& problem : problems) engine::Log::Error("Scene \"" + name + "\": " + problem);
        if (!document) return false;
        RoomReader reader(resources, FileOf(name));
        const std::vector<ObjectDef> roots = reader.Read(*document, RoomSceneRole::Either);
        for (const std::string& problem : reader.Problems()) engine::Log::Error(problem);
        RoomBuilder(scene).Build(roots);
        return true;
    };
}
