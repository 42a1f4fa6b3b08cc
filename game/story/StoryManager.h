#pragma once
// The table of level talks (LevelTalk.h), read from "Story/LevelTalks" (content/Story/LevelTalks.json):
//   { "LevelsTalk": [ { "StartInLevel": 2, "Talks": [ { "Type": "Start", "Character": "Tornik",
//       "Clip": ["Audio/Voices/Tv/Talks/Tornik/Talk0-Start"], "ClipBarfak": [0], "CostumeCharacter": ["Tornik"],
//       "ZoomView": true, "DeactiveHint": false } ] } ] }
// Names are not written: a level talk is "Talk" + its position, a talk its level talk's name, "_", its
// Type and "_" + its position (Talk0_Start_0), and the saved flags follow them, so reordering the
// file changes which flags a talk reads. Type, Character and the per-clip characters are names
// (Start, Correct, Wrong, End; Tornik, GrandTornik, None); all but Type, Character and Clip may be
// left out.
//
// OnPlayLevel makes current, through PlayTalk, every talk that starts at that level and is not done;
// the main manager keeps it as CurrentTalk. Nothing in the game calls OnPlayLevel and nothing reads
// CurrentTalk: level talks are a finished table that no level uses. Testers play any talk with
// `talk NAME` (the console and scripts).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "story/LevelTalk.h"

class FieldReader;
namespace engine {
class Resources;
}

namespace Conversation {

class StoryManager : public engine::Component {
public:
    static constexpr const char* ResourcePath = "Story/LevelTalks";
    static constexpr const char* File = "Story/LevelTalks.json";

    static StoryManager* Instance() { return _refrence.Get(); }

    std::vector<LevelTalk> LevelsTalk;

    // The content shape, names given by position; usable only when reader.Ok().
    static std::vector<LevelTalk> FromJson(const nlohmann::json& document, FieldReader& reader);
    // Lines "Story/LevelTalks.json: LevelsTalk[0].Talks[1].Clip[0]: ..." for what reads well but would
    // play wrong or never: a clip that is not there, an interference index outside Clip, more
    // characters than clips, a start level past levelCount (the regular levels; 0 when unknown).
    static std::vector<std::string> Check(const std::vector<LevelTalk>& talks, const engine::Resources& resources, int levelCount);

    // index: the played level index; StartInLevel counts from 1. When several match, the last stays current.
    void OnPlayLevel(int index);
    void PlayTalk(int index);
    // The talk of that name, or null.
    const Talk* FindTalk(const std::string& name) const;

protected:
    void Awake() override { _refrence = this; }

private:
    static engine::Ref<StoryManager> _refrence;
};

// `talk NAME`: plays the talk of that name on the level's television now, frozen as the game plays
// one, without marking it done. Returns why not, or "".
std::string PlayTalkCommand(const std::string& name);

} // namespace Conversation
