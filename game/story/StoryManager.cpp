/*
 * Holds the table of talks tied to levels, from its JSON form to the moment one is handed on to be
 * played. FromJson builds the entries and gives each talk a name from its place; Check then tests
 * what needs the clip files or the level count, and both report problems as lines of text instead
 * of stopping. OnPlayLevel matches entries to a level and leaves the choice in MainManager's
 * CurrentTalk, while PlayTalkCommand finds a talk by name and gives it straight to the
 * GamePlayManager.
 */
#include "story/StoryManager.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "gameplay/GamePlayManager.h"
#include "text/JsonFields.h"

using JsonFields::Path;
using nlohmann::json;

namespace Conversation {

engine::Ref<StoryManager> StoryManager::_refrence;

namespace {

// Used both ways: ReadNamed turns the name into the value and TalkTypeName the value back into the
// name, so a new type has to be listed here.
constexpr std::initializer_list<std::pair<const char*, TalkType>> TalkTypes{
    {"Start", TalkType::Start}, {"Correct", TalkType::Correct}, {"Wrong", TalkType::Wrong}, {"End", TalkType::End}};
constexpr std::initializer_list<std::pair<const char*, TvSystem::Character>> Characters{
    {"Tornik", TvSystem::Character::Tornik}, {"GrandTornik", TvSystem::Character::GrandTornik}, {"None", TvSystem::Character::None}};

template <class Enum>
void ReadNamed(const json& object, const std::string& path, const char* key, FieldReader& reader, Enum& out,
               std::initializer_list<std::pair<const char*, Enum>> names) {
    // A bad name leaves out as it was and becomes a problem line, so the rest of the talk is still
    // read and checked.
    try {
        out = JsonFields::Named<Enum>(object, path, key, names);
    } catch (const JsonFields::Error& error) {
        reader.AddProblem(error.what());
    }
}

const char* TalkTypeName(TalkType type) {
    for (const auto& [name, value] : TalkTypes)
        if (value == type) return name;
    return "";
}

Talk TalkFromJson(const json& value, const std::string& path, const std::string& owner, std::size_t position, FieldReader& reader) {
    Talk talk;
    if (!reader.ExpectObject(value, path)) return talk;
    ReadNamed(value, path, "Type", reader, talk.Type, TalkTypes);
    // Type has to be read first, as it is part of the name: the second talk of the first entry, of
    // type Correct, is "Talk0_Correct_1". FindTalk looks for this name, so moving a talk in the
    // file renames it.
    talk.Name = owner + "_" + TalkTypeName(talk.Type) + "_" + std::to_string(position);
    ReadNamed(value, path, "Character", reader, talk.Character, Characters);
    // If reading Clip itself adds a problem, the list may be empty too; comparing the counts
    // avoids a second line for the same cause.
    const std::size_t before = reader.Problems().size();
    reader.Read(value, path, "Clip", talk.Clip);
    if (talk.Clip.empty() && reader.Problems().size() == before) reader.AddProblem(Path(path, "Clip") + ": expected at least one clip");
    if (value.contains("ClipBarfak")) {
        const json& barfaks = reader.Array(value, path, "ClipBarfak");
        for (std::size_t i = 0; i < barfaks.size(); ++i) {
            // Whether the index fits the clip list is left to Check.
            if (barfaks[i].is_number_integer()) talk.ClipBarfak.push_back(barfaks[i].get<int>());
            else reader.AddProblem(Path(path, "ClipBarfak", i) + ": expected a clip index");
        }
    }
    if (value.contains("CostumeCharacter")) {
        const json& characters = reader.Array(value, path, "CostumeCharacter");
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const auto known = std::find_if(Characters.begin(), Characters.end(), [&](const auto& named) {
                return characters[i].is_string() && characters[i].get<std::string>() == named.first;
            });
            if (known == Characters.end()) reader.AddProblem(Path(path, "CostumeCharacter", i) + ": expected Tornik, GrandTornik or None");
            // An unknown name still takes a place, as None, so the characters after it keep their
            // positions.
            talk.CostumeCharacter.push_back(known == Characters.end() ? TvSystem::Character::None : known->second);
        }
    }
    if (value.contains("ZoomView")) reader.Read(value, path, "ZoomView", talk.ZoomView);
    if (value.contains("DeactiveHint")) reader.Read(value, path, "DeactiveHint", talk.DeactiveHint);
    return talk;
}

} // namespace

std::vector<LevelTalk> StoryManager::FromJson(const json& document, FieldReader& reader) {
    std::vector<LevelTalk> table;
    if (!reader.ExpectObject(document, "")) return table;
    const json& levelTalks = reader.Array(document, "", "LevelsTalk");
    for (std::size_t i = 0; i < levelTalks.size(); ++i) {
        const std::string path = Path("", "LevelsTalk", i);
        LevelTalk levelTalk;
        levelTalk.Name = "Talk" + std::to_string(i);
        if (reader.ExpectObject(levelTalks[i], path)) {
            reader.Read(levelTalks[i], path, "StartInLevel", levelTalk.StartInLevel);
            // OnPlayLevel adds 1 to its 0-based index before comparing, so an entry with 0 here
            // would match no level.
            if (levelTalk.StartInLevel < 1) reader.AddProblem(Path(path, "StartInLevel") + ": levels count from 1");
            const json& talks = reader.Array(levelTalks[i], path, "Talks");
            for (std::size_t t = 0; t < talks.size(); ++t)
                levelTalk.Talks.push_back(TalkFromJson(talks[t], Path(path, "Talks", t), levelTalk.Name, t, reader));
        }
        // A malformed entry stays in the table, without talks, so "Talk" plus the number keeps
        // matching the position in the file.
        table.push_back(std::move(levelTalk));
    }
    return table;
}

std::vector<std::string> StoryManager::Check(const std::vector<LevelTalk>& talks, const engine::Resources& resources, int levelCount) {
    std::vector<std::string> lines;
    const std::string file = std::string(File) + ": ";
    for (std::size_t i = 0; i < talks.size(); ++i) {
        const std::string path = Path("", "LevelsTalk", i);
        // A levelCount of 0 or less turns this test off.
        if (levelCount > 0 && talks[i].StartInLevel > levelCount)
            lines.push_back(file + Path(path, "StartInLevel") + ": " + std::to_string(talks[i].StartInLevel) + ", but the game has " +
                            std::to_string(levelCount) + " levels");
        for (std::size_t t = 0; t < talks[i].Talks.size(); ++t) {
            const Talk& talk = talks[i].Talks[t];
            const std::string at = Path(path, "Talks", t);
            for (std::size_t c = 0; c < talk.Clip.size(); ++c)
                if (!resources.Find(talk.Clip[c], {".ogg", ".wav"}))
                    lines.push_back(file + Path(at, "Clip", c) + ": no clip \"" + talk.Clip[c] + "\" (.ogg or .wav)");
            for (std::size_t b = 0; b < talk.ClipBarfak.size(); ++b)
                if (talk.ClipBarfak[b] < 0 || talk.ClipBarfak[b] >= static_cast<int>(talk.Clip.size()))
                    lines.push_back(file + Path(at, "ClipBarfak", b) + ": " + std::to_string(talk.ClipBarfak[b]) + " is not a clip of the talk's " +
                                    std::to_string(talk.Clip.size()));
            // Fewer characters than clips is accepted; four characters for three clips is not.
            if (talk.CostumeCharacter.size() > talk.Clip.size())
                lines.push_back(file + Path(at, "CostumeCharacter") + ": " + std::to_string(talk.CostumeCharacter.size()) +
                                " characters for " + std::to_string(talk.Clip.size()) + " clips");
        }
    }
    return lines;
}

void StoryManager::OnPlayLevel(int index) {
    for (std::size_t i = 0; i < LevelsTalk.size(); ++i) {
        // Index 4 matches StartInLevel 5. If several entries match, each PlayTalk overwrites the
        // one before, so the last in the table is left as CurrentTalk.
        if (LevelsTalk[i].StartInLevel == index + 1 && !LevelsTalk[i].IsDone()) PlayTalk(static_cast<int>(i));
    }
}

void StoryManager::PlayTalk(int index) {
    if (index < 0 || index >= static_cast<int>(LevelsTalk.size())) return;
    // CurrentTalk points into LevelsTalk, so the vector must not be refilled or grown while
    // MainManager may still use it.
    if (MainManager* main = MainManager::Instance()) main->CurrentTalk = &LevelsTalk[index];
}

// Gives null when no talk has the name, otherwise a pointer into LevelsTalk with the same limit on
// its life as CurrentTalk.
const Talk* StoryManager::FindTalk(const std::string& name) const {
    for (const LevelTalk& levelTalk : LevelsTalk)
        for (const Talk& talk : levelTalk.Talks)
            if (talk.Name == name) return &talk;
    return nullptr;
}

std::string PlayTalkCommand(const std::string& name) {
    const StoryManager* story = StoryManager::Instance();
    const Talk* talk = story ? story->FindTalk(name) : nullptr;
    if (!talk) {
        std::string known;
        if (story)
            for (const LevelTalk& levelTalk : story->LevelsTalk)
                for (const Talk& each : levelTalk.Talks) known += (known.empty() ? "" : ", ") + each.Name;
        return "talk: no talk " + name + (known.empty() ? "" : " (" + known + ")");
    }
    GamePlayManager* level = GamePlayManager::Instance();
    if (!level) return "talk: no level is being played, and the talks play on its television";
    if (level->GameIsFreeze) return "talk: the level is frozen (a conversation or a talk plays)";
    // name is captured by copy because the callback may run after this function has returned.
    // Neither the talk's StartInLevel nor IsDone is consulted here, so a talk can be replayed in
    // any level.
    level->PlayTalk(*talk, [name] { engine::Log::Info("Talk " + name + " played"); });
    return "";
}

} // namespace Conversation
