/*
 * Turns a scene's JSON file into a tree of object definitions and a list of problems. The tree is
 * read first, and each object kept is recorded by path with its kind and whether it has an
 * animator. Only then are references between objects checked against that record, and last the
 * number of Room and Level objects. A problem normally costs just the value or object it concerns,
 * so one pass can report many of them. The same path serves loading a scene and checking it, and
 * the check simply discards the tree.
 */
#include "scenes/RoomSceneReader.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "scenes/RoomObjectKinds.h"
#include "text/JsonFields.h"

using JsonFields::Path;
using nlohmann::json;

namespace {

// Reads a scene file into definitions, listing every problem; what is wrong is left out, so the rest
// can still be built.
class RoomReader {
public:
    // Far beyond any room, and shallow enough that building and drawing the tree cannot run out of stack.
    static constexpr int MaxDepth = 64;

    // The resources are kept by reference and must outlive the reader; the file name is used only
    // as the prefix of problems.
    RoomReader(const engine::Resources& resources, std::string file) : _resources(resources), _file(std::move(file)) {}

    // Meant to run once per reader, because the paths, kinds and problems it collects are not
    // cleared. A document of the wrong shape gives a problem and an empty list.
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
            // Roots have an empty parent path and depth 1. One that can't be read is skipped and
            // the others keep their original index in problem messages.
            if (std::optional<ObjectDef> object = ReadObject((*objects)[i], Path("", "Objects", i), "", 1))
                roots.push_back(std::move(*object));
        }
        // Waits until all roots are read, because a field of the first root may name an object
        // inside the last one.
        for (ObjectDef& root : roots) CheckReferences(root);
        CheckEntryPoint(role);
        return roots;
    }

    const std::vector<std::string>& Problems() const { return _problems; }

private:
    // An empty place leaves out the middle part: for a scene "Hall" the result is
    // "Rooms/Hall.json: problem" instead of "Rooms/Hall.json: Objects: problem".
    void Problem(const std::string& where, const std::string& problem) {
        _problems.push_back(_file + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    // Accepts two or three numbers, with Z as 0 when it is left out. A single number is taken only
    // if the caller allows it, and scales X and Y: 2 gives {2, 2, 1}. Anything else gives nullopt,
    // and the caller words the problem.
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

    // An empty path is refused before the lookup, so it counts as a missing resource.
    bool ResourceExists(const std::string& path, std::initializer_list<const char*> extensions) const {
        return !path.empty() && _resources.Find(path, extensions).has_value();
    }

    // Serves both an object's "Sprite" key and the sprite fields of its kind, so the two accept
    // the same files and report alike.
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

    // Reads one object and, through recursion, its children. It gives up on the object only if it
    // is too deep, not a JSON object or badly named; any other problem is listed and the value
    // concerned keeps its default.
    std::optional<ObjectDef> ReadObject(const json& value, const std::string& where, const std::string& parentPath,
                                        int depth) {
        // Tested before anything is read, so the recursion is bounded: depth 64 is still accepted,
        // while an object at depth 65 is left out with its whole subtree.
        if (depth > MaxDepth) {
            Problem(where, "objects nested deeper than " + std::to_string(MaxDepth) + " levels");
            return std::nullopt;
        }
        if (!value.is_object()) {
            Problem(where, "expected an object");
            return std::nullopt;
        }
        ObjectDef object;
        object.Where = where;
        object.Kind = &PlainObjectKind();
        const auto name = value.find("Name");
        // Paths join names with '/', so a name containing one could not be told from a parent and
        // child. Without a usable name the object has no path, so it is dropped along with its
        // children, and references to any of them fail later.
        if (name == value.end() || !name->is_string() || name->get<std::string>().empty() ||
            name->get<std::string>().find('/') != std::string::npos) {
            Problem(Path(where, "Name"), "expected a name without '/'");
            return std::nullopt;
        }
        object.Name = name->get<std::string>();
        object.ObjectPath = parentPath.empty() ? object.Name : parentPath + "/" + object.Name;
        // The insert reports false when the path is already there. A duplicate is listed as a
        // problem but stays in the tree.
        if (!_paths.insert(object.ObjectPath).second)
            Problem(Path(where, "Name"), "a second object at \"" + object.ObjectPath + "\"");

        // Walks the keys that are present instead of looking up the expected ones, so that a
        // mistyped key is reported too.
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
                    // ReadVector gives Z as 0 for a pair, which would flatten the object, so Z
                    // comes from the file only when three numbers are given: [2, 3] is stored as
                    // {2, 3, 1}.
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
        // Has to follow the loop: the fields are checked against the object's kind, and the json
        // library walks keys in sorted order, which puts "Fields" before "Kind".
        if (const auto fields = value.find("Fields"); fields != value.end()) ReadFields(*fields, Path(where, "Fields"), object);
        // The sprite is also empty when the one named was refused above, so that case lists two
        // problems. The row's text serves as the message.
        if (object.Kind->SpriteRequired && object.Sprite.empty()) Problem(Path(where, "Sprite"), object.Kind->SpriteRequired);

        if (const auto children = value.find("Children"); children != value.end()) {
            if (!children->is_array()) {
                Problem(Path(where, "Children"), "expected an array of objects");
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    // A child that can't be read is skipped without affecting its siblings or this
                    // object.
                    if (std::optional<ObjectDef> child = ReadObject((*children)[i], Path(where, "Children", i), object.ObjectPath, depth + 1))
                        object.Children.push_back(std::move(*child));
                }
            }
        }
        // The animator may come from the file or from the kind's row. A Door without an "Animator"
        // key still counts as animated, because its row has a default.
        _kinds[object.ObjectPath] = {object.Kind, !object.Animator.empty() || object.Kind->Animator.Exists()};
        return object;
    }

    // With an unknown kind the object stays a plain sprite, which has no fields, so each of its
    // "Fields" is then reported as well.
    void ReadKind(const json& field, const std::string& at, ObjectDef& object) {
        if (field.is_string()) {
            if (const ObjectKind* kind = FindObjectKind(field.get<std::string>())) {
                object.Kind = kind;
                return;
            }
        }
        std::string known;
        // The list of valid names is built from the table, so a new row appears in the message by
        // itself.
        for (const ObjectKind& kind : ObjectKinds()) known += (known.empty() ? "" : ", ") + std::string(kind.Name);
        Problem(at, (field.is_string() ? "unknown kind \"" + field.get<std::string>() + "\"" : std::string("expected a kind")) +
                        " (" + known + ")");
    }

    void ReadColor(const json& field, const std::string& at, ObjectDef& object) {
        bool ok = field.is_array() && (field.size() == 3 || field.size() == 4);
        // Stops at the first part that isn't a number; a wrong length fails before the loop. The
        // color is set only as a whole, with alpha 1 when three numbers are given.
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
        // An object turns the collider on even when it is empty or one of its keys is wrong; the
        // bad part just keeps its default.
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
        // Set before the keys are read, so "TouchPad": {} is enough to ask for a pad with default
        // settings.
        object.HasTouchPad = true;
        for (const auto& [key, part] : field.items()) {
            if (key == "Group") {
                // Comparing json with text is simply false for a value that isn't a string, so no
                // type test is needed before it.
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

    // Copies only the fields that have a rule and pass its check, so the build functions can read
    // them without testing types again.
    void ReadFields(const json& fields, const std::string& at, ObjectDef& object) {
        if (!fields.is_object()) {
            Problem(at, "expected an object");
            return;
        }
        for (const auto& [name, value] : fields.items()) {
            const std::string where = Path(at, name);
            const FieldRule* rule = object.Kind->FindField(name);
            if (!rule) {
                Problem(where, "not a field of a " + std::string(object.Kind->Name));
                continue;
            }
            if (ReadField(*rule, value, where)) object.Fields[name] = value;
        }
    }

    // Checks the type of a value and, for sprites and clips, that the resource exists. Object
    // paths are only checked to be strings here, because the objects they name may not have been
    // read yet.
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
        case FieldType::Object: case FieldType::AnimatedObject:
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
        // The loop header has no increment, because the step at the end either advances or takes
        // the iterator that erase returns.
        for (auto it = object.Fields.begin(); it != object.Fields.end();) {
            // The rule can't be null: ReadFields kept only names that this same kind knows, and
            // the kind doesn't change afterwards.
            const FieldRule* rule = object.Kind->FindField(it.key());
            const std::string where = Path(Path(object.Where, "Fields"), it.key());
            bool ok = true;
            if (rule->Type == FieldType::AnimatedObjects) {
                // The call stands before "&& ok" so that it runs for each element and lists every
                // bad path. One bad path still drops the whole array: if the second of three dolls
                // is missing, the field goes.
                for (std::size_t i = 0; i < it->size(); ++i) ok = CheckReference(*rule, (*it)[i], where + "[" + std::to_string(i) + "]") && ok;
            } else if (rule->Type == FieldType::Object || rule->Type == FieldType::AnimatedObject) {
                ok = CheckReference(*rule, *it, where);
            }
            it = ok ? std::next(it) : object.Fields.erase(it);
        }
        for (ObjectDef& child : object.Children) CheckReferences(child);
    }

    // Expects a string, which ReadField has already made sure of. The tests run from existence to
    // kind to animator, and the first that fails is the one reported.
    bool CheckReference(const FieldRule& rule, const json& value, const std::string& where) {
        const std::string path = value.get<std::string>();
        const auto found = _kinds.find(path);
        if (found == _kinds.end()) {
            Problem(where, "no object \"" + path + "\" in this file");
            return false;
        }
        // The string_view makes this compare the text; two plain char pointers would be compared
        // by address. A "DoorManager" naming a DoorItem is refused here, since its rule asks for a
        // Door.
        if (rule.ObjectKind && found->second.Kind->Name != std::string_view(rule.ObjectKind)) {
            Problem(where, "\"" + path + "\" is not a " + rule.ObjectKind);
            return false;
        }
        if ((rule.Type == FieldType::AnimatedObject || rule.Type == FieldType::AnimatedObjects) && !found->second.Animated) {
            Problem(where, "\"" + path + "\" has no Animator");
            return false;
        }
        return true;
    }

    // Counts objects at any depth, not just roots. With Either, one Room or one Level passes,
    // while one of each adds up to 2 and is reported. A wrong count is only a problem in the list;
    // the objects read are still returned.
    void CheckEntryPoint(RoomSceneRole role) {
        int rooms = 0, levels = 0;
        for (const auto& [path, entry] : _kinds) {
            rooms += entry.Kind->EntryPoint == EntryPoint::Room;
            levels += entry.Kind->EntryPoint == EntryPoint::Level;
        }
        if (role == RoomSceneRole::Room && rooms != 1) Problem("Objects", "a room scene needs one Room object, found " + std::to_string(rooms));
        if (role == RoomSceneRole::Level && levels != 1) Problem("Objects", "a level scene needs one Level object, found " + std::to_string(levels));
        if (role == RoomSceneRole::Either && rooms + levels != 1)
            Problem("Objects", "a scene needs one Room or Level object, found " + std::to_string(rooms + levels));
    }

    struct KindEntry {
        const ObjectKind* Kind;
        // True when the file names an animator or the kind has a default one.
        bool Animated;
    };
    const engine::Resources& _resources;
    std::string _file;
    std::vector<std::string> _problems;
    std::set<std::string> _paths;                     // every object path read, to find a second one
    std::map<std::string, KindEntry> _kinds;          // every object read, by path
};

std::string FileOf(const std::string& sceneName) { return "Rooms/" + sceneName + ".json"; }

// Parses the file; nullopt with a problem when it is missing or not JSON.
std::optional<json> LoadFile(const engine::Resources& resources, const std::string& sceneName,
                             std::vector<std::string>& problems) {
    const std::string file = FileOf(sceneName);
    // Looked up before loading so that an absent file is reported as missing, apart from one that
    // exists but can't be parsed, for which LoadJson supplies the message.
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

// Roots stays unset only when the file can't be loaded, and that is how a caller tells failure
// from a scene with problems. Valid JSON of the wrong shape gives an empty list instead.
RoomSceneFile ReadRoomScene(const engine::Resources& resources, const std::string& sceneName, RoomSceneRole role) {
    RoomSceneFile file;
    std::optional<json> document = LoadFile(resources, sceneName, file.Problems);
    if (!document) return file;
    RoomReader reader(resources, FileOf(sceneName));
    file.Roots = reader.Read(*document, role);
    // Replaces the list without losing anything, because LoadFile adds problems only when it
    // returns no document.
    file.Problems = reader.Problems();
    return file;
}

std::vector<std::string> CheckRoomScene(const engine::Resources& resources, const std::string& sceneName,
                                        RoomSceneRole role) {
    // Goes through the same reading as loading does, so a check reports what loading would find,
    // with the role the caller expects.
    return ReadRoomScene(resources, sceneName, role).Problems;
}
