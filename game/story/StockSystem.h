#pragma once
// The taunt timer: every MaxTime seconds of play it fires OnMockTime with the next clip of a shuffled
// playlist of the taunt set that serves the played level. The gameplay manager feeds it play time and
// decides whether the taunt reaches the television.
//
// The sets are authored in Settings/Taunts (content/Settings/Taunts.json): MaxTime in seconds and the
// sets in rising MaxLevel, each with its puppet and clips (resource paths under Audio/Voices/Tv).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "story/TvSystem.h"

class FieldReader;
namespace engine {
class Resources;
}

class StockSystem : public engine::Component {
public:
    static constexpr const char* ResourcePath = "Settings/Taunts";

    struct MockClass {
        TvSystem::Character Character = TvSystem::Character::Tornik;
        std::vector<const engine::AudioClip*> MockClips;
        int MaxLevel = 0;  // the highest played level index (0-based) the set serves
    };

    // The set as authored: clips by resource path.
    struct MockDefinition {
        TvSystem::Character Character = TvSystem::Character::Tornik;
        std::vector<std::string> MockClips;
        int MaxLevel = 0;
    };
    struct Definition {
        float MaxTime = 60;
        std::vector<MockDefinition> Mocks;
    };

    static StockSystem* Instance() { return _refrence.Get(); }

    // ---- Configured
    std::vector<MockClass> Mocks;  // in rising MaxLevel; at least one, each with at least one clip
    float MaxTime = 60;           // seconds of play between two taunts

    // ---- Runtime
    std::vector<const engine::AudioClip*> CurrentMocks;  // the shuffled playlist of the chosen set
    int lastIndex = -1;        // playlist cursor; -1 before the first taunt
    float currentTime = 0;     // seconds of play since the last taunt
    int currentMockIndex = -1; // the chosen set; -1 before one is chosen

    // (the set's puppet, the taunt clip)
    engine::Event<TvSystem::Character, const engine::AudioClip*> OnMockTime;

    void SetLevel(int l);
    void AddTime(float time);
    void Reset();

    static constexpr const char* File = "Settings/Taunts.json";

    // Reads the authored form; the result is usable only when reader.Ok(). Problems name the field,
    // as in "Mocks[1].MaxLevel: ...".
    static Definition FromJson(const nlohmann::json& document, FieldReader& reader);
    // For `otagh-author check`: every problem of the file, and each clip that has no file, as
    // "Settings/Taunts.json: <field>: <problem>".
    static std::vector<std::string> Check(const engine::Resources& resources);
    // Reads ResourcePath and fills Mocks and MaxTime, loading the clips through the audio module. A
    // missing or bad file, or a clip that cannot be loaded, is logged and leaves the sets without it;
    // with no usable set the timer never fires.
    void Load();

protected:
    void Awake() override;

private:
    static engine::Ref<StockSystem> _refrence;
};
