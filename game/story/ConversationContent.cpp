/*
 * Turns story JSON into shared, read-only conversations and avatars, and gathers what went wrong
 * as lines of text. A load first looks in its cache, then parses with a FieldReader of its own,
 * whose problems are copied to the content's list under the file's name. Loading a conversation
 * loads its avatars as well, and one that fails makes the conversation fail. Check and CheckAvatar
 * work on data already loaded: they look for bad references and missing assets, and return their
 * lines instead of storing them.
 */
#include "story/ConversationContent.h"

#include <initializer_list>
#include <set>
#include <utility>

#include "core/FieldReader.h"
#include "engine/Resources.h"
#include "text/JsonFields.h"

using JsonFields::Path;
using nlohmann::json;

namespace Conversation {

namespace {

// Reads an optional enum by its name. The names come from nameOf, so reading and printing share
// one spelling; the match is exact, case included. When the key is absent, the value is not a
// string or the name is unknown, out keeps what it held.
template <class Enum>
void ReadNamed(const json& object, const std::string& path, const char* key, FieldReader& reader, Enum& out,
               std::initializer_list<Enum> values, const char* (*nameOf)(Enum)) {
    if (!object.contains(key)) return;
    std::string name;
    // The reader's problems add up over the whole document, so only growth during this read shows
    // that this field failed. Returning then avoids a second, misleading "unknown value" line.
    const std::size_t before = reader.Problems().size();
    reader.Read(object, path, key, name);
    if (reader.Problems().size() != before) return;
    std::string known;
    for (Enum value : values) {
        if (name == nameOf(value)) {
            out = value;
            return;
        }
        // Builds the list for the message as it goes: "Happy" as a FaceMode ends as unknown value
        // "Happy" (Normal, Angry, Sad, Fear, Smile).
        known += (known.empty() ? "" : ", ") + std::string(nameOf(value));
    }
    reader.AddProblem(Path(path, key) + ": unknown value \"" + name + "\" (" + known + ")");
}

void ReadFace(const json& object, const std::string& path, const char* key, FieldReader& reader, FaceMode& out) {
    using enum FaceMode;
    ReadNamed(object, path, key, reader, out, {Normal, Angry, Sad, Fear, Smile}, FaceModeName);
}

// Optional fields keep their default when left out.
template <class T>
void ReadOptional(const json& object, const std::string& path, const char* key, FieldReader& reader, T& out) {
    if (object.contains(key)) reader.Read(object, path, key, out);
}

// [r, g, b] or [r, g, b, a], each 0 to 1.
void ReadColor(const json& object, const std::string& path, const char* key, FieldReader& reader, engine::Color& out) {
    if (!object.contains(key)) return;
    const json& value = object[key];
    const bool shaped = value.is_array() && (value.size() == 3 || value.size() == 4);
    // Starts false for a wrong shape, which also skips the loop, so only an array of three or four
    // is indexed. Inside the loop the type test comes first, because get<float> throws on a value
    // that is not a number.
    bool inRange = shaped;
    for (std::size_t i = 0; shaped && i < value.size(); ++i)
        inRange = inRange && value[i].is_number() && value[i].get<float>() >= 0 && value[i].get<float>() <= 1;
    if (!inRange) {
        reader.AddProblem(Path(path, key) + ": expected [r, g, b] or [r, g, b, a], each from 0 to 1");
        return;
    }
    // Three numbers mean opaque: [1, 0.96, 0.9] gets an alpha of 1.
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value.size() == 4 ? value[3].get<float>() : 1.0f};
}

// Each field is optional, so an empty object is a valid line made of the defaults. A field that
// fails to read puts a problem on reader, and the caller then drops the whole conversation.
ConversationData::Dialogue DialogueFromJson(const json& value, const std::string& path, FieldReader& reader) {
    ConversationData::Dialogue d;
    if (!reader.ExpectObject(value, path)) return d;
    ReadOptional(value, path, "AvatarIndex", reader, d.AvatarIndex);
    ReadOptional(value, path, "WithoutAvatar", reader, d.WithoutAvatar);
    ReadOptional(value, path, "DialogueID", reader, d.DialogueID);
    ReadOptional(value, path, "IsAudible", reader, d.IsAudible);
    ReadOptional(value, path, "AudioClip", reader, d.AudioClip);
    ReadFace(value, path, "FaceMode", reader, d.FaceMode);
    ReadOptional(value, path, "FaceModeAnim", reader, d.FaceModeAnim);
    ReadNamed(value, path, "Vision", reader, d.Vision, {VisionAlign::Right, VisionAlign::Left}, VisionAlignName);
    ReadOptional(value, path, "isCustomColor", reader, d.isCustomColor);
    ReadColor(value, path, "TextColor", reader, d.TextColor);
    ReadOptional(value, path, "IsHiddenFace", reader, d.IsHiddenFace);
    return d;
}

// Reads one face and checks its animation against the skeleton. A null skeleton turns that check
// off, so a static portrait may name animations freely.
FaceClass FaceFromJson(const json& value, const std::string& path, FieldReader& reader, const engine::SkeletonData* skeleton) {
    FaceClass face;
    if (!reader.ExpectObject(value, path)) return face;
    ReadFace(value, path, "Mode", reader, face.Mode);
    reader.Read(value, path, "AnimName", face.AnimName);
    const engine::FlipBook* book = skeleton ? skeleton->Find(face.AnimName) : nullptr;
    if (skeleton && !book) reader.AddProblem(Path(path, "AnimName") + ": the skeleton has no animation \"" + face.AnimName + "\"");
    // The animation's own Loop goes in first, and an authored IsLoop then overrides it; in the
    // other order the authored value would be lost.
    if (book) face.IsLoop = book->Loop;
    ReadOptional(value, path, "IsLoop", reader, face.IsLoop);
    return face;
}

} // namespace

const char* FaceModeName(FaceMode mode) {
    switch (mode) {
    case FaceMode::Normal: return "Normal";
    case FaceMode::Angry: return "Angry";
    case FaceMode::Sad: return "Sad";
    case FaceMode::Fear: return "Fear";
    case FaceMode::Smile: return "Smile";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return "";
}

const char* VisionAlignName(VisionAlign align) { return align == VisionAlign::Left ? "Left" : "Right"; }

std::optional<json> LoadStoryFile(const engine::Resources& resources, const std::string& folder,
                                 const std::string& name, std::vector<std::string>& problems) {
    std::string error;
    std::optional<json> document = resources.LoadJson(folder + name, &error);
    // An empty error is taken to mean that the file was not found; otherwise the loader's own text
    // is passed on.
    if (!document) problems.push_back(folder + name + ".json: " + (error.empty() ? "missing" : error));
    return document;
}

std::shared_ptr<const AvatarTemplate> ConversationContent::Avatar(const std::string& name) {
    // A null entry counts as known, so a file that failed is neither read again nor reported
    // twice.
    if (auto known = _avatars.find(name); known != _avatars.end()) return known->second;
    // The entry is made, still null, before anything can fail, so each early return leaves the
    // failure recorded. Map references survive later insertions, so slot stays valid to the end.
    std::shared_ptr<const AvatarTemplate>& slot = _avatars[name];
    const std::string file = AvatarsFolder + name + ".json";
    std::optional<json> document = LoadStoryFile(_resources, AvatarsFolder, name, _problems);
    if (!document) return nullptr;
    FieldReader reader;
    auto avatar = std::make_shared<AvatarTemplate>();
    avatar->Name = name;
    if (reader.ExpectObject(*document, "")) {
        reader.Read(*document, "", "CharacterName", avatar->CharacterName);
        ReadColor(*document, "", "TextColor", reader, avatar->TextColor);
        if (document->contains("Size")) {
            const json& size = (*document)["Size"];
            // Zero and negative sizes are refused along with wrong types; the tests run left to
            // right, so the elements are touched only once the array is known to have two.
            if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number() && size[0] > 0 && size[1] > 0)
                avatar->Size = {size[0].get<float>(), size[1].get<float>()};
            else
                reader.AddProblem("Size: expected [width, height] in canvas units");
        }
        // Must come before the faces, which are checked against it and take their default IsLoop
        // from it. If it cannot be read, Skeleton stays null and the faces are not each reported
        // as well.
        if (document->contains("Skeleton")) {
            std::string skeletonError;
            if (auto skeleton = engine::SkeletonData::FromJson((*document)["Skeleton"], &skeletonError))
                avatar->Skeleton = std::make_shared<const engine::SkeletonData>(std::move(*skeleton));
            else
                reader.AddProblem("Skeleton." + skeletonError);
        }
        if (const json* normal = reader.Object(*document, "", "NormalFace"))
            avatar->NormalFace = FaceFromJson(*normal, "NormalFace", reader, avatar->Skeleton.get());
        const json& faces = reader.Array(*document, "", "Faces");
        for (std::size_t i = 0; i < faces.size(); ++i)
            avatar->Faces.push_back(FaceFromJson(faces[i], Path("", "Faces", i), reader, avatar->Skeleton.get()));
    }
    for (const std::string& problem : reader.Problems()) _problems.push_back(file + ": " + problem);
    // One problem anywhere is enough to leave the slot null, so callers never get a half-read
    // avatar.
    if (reader.Ok()) slot = std::move(avatar);
    return slot;
}

std::shared_ptr<const ConversationData> ConversationContent::Conversation(const std::string& name) {
    if (auto known = _conversations.find(name); known != _conversations.end()) return known->second;
    std::shared_ptr<const ConversationData>& slot = _conversations[name];
    const std::string file = ConversationsFolder + name + ".json";
    std::optional<json> document = LoadStoryFile(_resources, ConversationsFolder, name, _problems);
    if (!document) return nullptr;
    FieldReader reader;
    auto data = std::make_shared<ConversationData>();
    data->Name = name;
    // Kept apart from the reader's state: an avatar's problems go straight to _problems under the
    // avatar's own file, so reader.Ok() alone would not notice them.
    bool avatarsRead = true;
    if (reader.ExpectObject(*document, "")) {
        std::vector<std::string> avatars;
        reader.Read(*document, "", "Avatars", avatars);
        for (const std::string& avatar : avatars) {
            // A failed avatar is still pushed as null, so the loop goes on and the other avatars'
            // problems are reported in the same run.
            data->Avatars.push_back(Avatar(avatar));
            avatarsRead = avatarsRead && data->Avatars.back();
        }
        const json& dialogues = reader.Array(*document, "", "Dialogues");
        for (std::size_t i = 0; i < dialogues.size(); ++i)
            data->Dialogues.push_back(DialogueFromJson(dialogues[i], Path("", "Dialogues", i), reader));
    }
    for (const std::string& problem : reader.Problems()) _problems.push_back(file + ": " + problem);
    // Stored only when both the document and its avatars were read.
    if (reader.Ok() && avatarsRead) slot = std::move(data);
    return slot;
}

std::shared_ptr<const ConversationData> ConversationContent::NamedBy(const json& object, const std::string& path, const char* key,
                                                                     FieldReader& reader) {
    std::string name;
    // As in ReadNamed, only growth of the count tells that this field failed, whatever reader
    // already held.
    const std::size_t before = reader.Problems().size();
    reader.Read(object, path, key, name);
    if (reader.Problems().size() != before) return nullptr;
    std::shared_ptr<const ConversationData> data = Conversation(name);
    // Says only which field is affected; the reason is in Problems(), under the conversation's or
    // avatar's file.
    if (!data) reader.AddProblem(Path(path, key) + ": the conversation \"" + name + "\" cannot be read");
    return data;
}

std::vector<std::string> ConversationContent::Check(const ConversationData& data) const {
    std::vector<std::string> problems;
    const std::string file = ConversationsFolder + data.Name + ".json: ";
    const int avatarCount = static_cast<int>(data.Avatars.size());
    for (std::size_t i = 0; i < data.Dialogues.size(); ++i) {
        const ConversationData::Dialogue& d = data.Dialogues[i];
        const std::string at = file + Path("", "Dialogues", i);
        // A line without an avatar may carry any AvatarIndex or face name, since neither is
        // checked for it.
        const bool speaks = !d.WithoutAvatar;
        if (speaks && (d.AvatarIndex < 0 || d.AvatarIndex >= avatarCount)) {
            problems.push_back(at + ".AvatarIndex: " + std::to_string(d.AvatarIndex) + " names no avatar (the conversation has " +
                               std::to_string(avatarCount) + ")");
        }
        // A clip is looked up only for a line marked audible that names one; a clip name on a
        // silent line is ignored.
        if (d.IsAudible && !d.AudioClip.empty()) {
            if (d.DialogueID.empty()) problems.push_back(at + ".DialogueID: a voiced line needs its text");
            if (!_resources.Find(d.AudioClip, {".ogg", ".wav"})) problems.push_back(at + ".AudioClip: no such clip \"" + d.AudioClip + "\"");
        }
        const bool namesFace = d.FaceModeAnim.find_first_not_of(" \t") != std::string::npos;
        // The range is tested again because a bad index above is reported without leaving the
        // loop, and Avatars would otherwise be read out of bounds. A blank face name is skipped,
        // as SetMode then falls back to NormalFace.
        if (speaks && namesFace && d.AvatarIndex >= 0 && d.AvatarIndex < avatarCount && data.Avatars[d.AvatarIndex]) {
            const AvatarTemplate& avatar = *data.Avatars[d.AvatarIndex];
            // Uses the same lookup as SetMode, so a name accepted here also finds its face on
            // screen.
            if (!FindFace(avatar.Faces, d.FaceModeAnim)) problems.push_back(at + ".FaceModeAnim: " + avatar.Name + " has no face \"" + d.FaceModeAnim + "\"");
        }
    }
    return problems;
}

std::vector<std::string> ConversationContent::CheckAvatar(const AvatarTemplate& avatar) const {
    std::vector<std::string> problems;
    // Without a skeleton there are no layers to draw, so there is nothing to check.
    if (!avatar.Skeleton) return problems;
    const std::string file = AvatarsFolder + avatar.Name + ".json: ";
    std::set<std::string> seen;  // a missing layer is told once, at its first animation
    for (const auto& [name, book] : avatar.Skeleton->Animations) {
        std::vector<std::string> layers;
        // A frame is a list of layer names; the frames are flattened into one list to be checked
        // together.
        for (const std::vector<std::string>& frame : book.Frames) layers.insert(layers.end(), frame.begin(), frame.end());
        // Only the open-mouth layer is added; the closed one is the key it is listed under.
        for (const auto& [closed, open] : book.OpenMouth) layers.push_back(open);
        // The insert comes first, so a layer already seen, in this animation or an earlier one,
        // skips the file lookup as well as the message.
        for (const std::string& layer : layers)
            if (seen.insert(layer).second && !_resources.Find(layer, {".svg", ".png"}))
                problems.push_back(file + "Skeleton.Animations." + name + ": no sprite \"" + layer + "\"");
    }
    return problems;
}

} // namespace Conversation
