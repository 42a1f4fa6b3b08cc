/*
 * Picks a taunt set for the played level, shuffles its clips and raises an event with the next one
 * when enough play time has added up. Load fills Mocks from the file through FromJson; SetLevel
 * then builds CurrentMocks, and AddTime walks through it with lastIndex. Load has to come before
 * SetLevel, which picks nothing while Mocks is empty. Check uses the same FromJson, and looks for
 * the clip files without needing the audio module.
 */
#include "story/StockSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/FieldReader.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "text/JsonFields.h"

using nlohmann::json;
using JsonFields::Path;

engine::Ref<StockSystem> StockSystem::_refrence;

void StockSystem::Awake() {
    _refrence = this;
    currentMockIndex = -1;
}

void StockSystem::SetLevel(int l) {
    currentTime = 0;
    if (Mocks.empty()) return;
    int chosen = -1;
    for (std::size_t i = 0; i < Mocks.size(); ++i) {
        // The first set that reaches the level wins, which relies on the rising order: with
        // MaxLevel 3 and 7, level 3 takes the first set and level 4 the second.
        if (Mocks[i].MaxLevel >= l) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    // Staying in the same set keeps the playlist and its cursor, so the taunts go on where they
    // stopped.
    if (chosen != -1 && chosen == currentMockIndex) return;
    // No set reaches this level, so the current one stays, or the last if none was chosen yet.
    // This comes after the test above, so the playlist is shuffled afresh even when the set is the
    // same.
    if (chosen == -1) chosen = currentMockIndex != -1 ? currentMockIndex : static_cast<int>(Mocks.size()) - 1;
    currentMockIndex = chosen;

    lastIndex = -1;
    CurrentMocks.clear();
    const auto& clips = Mocks[chosen].MockClips;
    const int n = static_cast<int>(clips.size());
    engine::Random& random = GetWorld().Random();
    auto listed = [this](const engine::AudioClip* clip) {
        return std::find(CurrentMocks.begin(), CurrentMocks.end(), clip) != CurrentMocks.end();
    };
    for (int k = 0; k < n; ++k) {
        int drawn = random.Range(0, n);
        // At most 32 draws; the last is kept unchecked, so a clip may now and then come twice.
        for (int redraw = 0; redraw < 31 && listed(clips[drawn]); ++redraw) drawn = random.Range(0, n);
        CurrentMocks.push_back(clips[drawn]);
    }
}

void StockSystem::AddTime(float time) {
    currentTime += time;
    if (currentTime < MaxTime) return;
    // The surplus is dropped: with MaxTime 60, a step from 59.5 to 61 fires once and counting
    // starts again from 0, not 1.
    currentTime = 0;
    if (CurrentMocks.empty()) return;  // no set loaded: the timer never fires
    // From -1 the first taunt is 0; three clips then give 0, 1, 2, 0, in the same shuffled order
    // each round.
    lastIndex = (lastIndex + 1) % static_cast<int>(CurrentMocks.size());
    OnMockTime.Raise(Mocks[currentMockIndex].Character, CurrentMocks[lastIndex]);
}

// Clears the time alone; the set, playlist and cursor stay.
void StockSystem::Reset() { currentTime = 0; }

StockSystem::Definition StockSystem::FromJson(const json& document, FieldReader& reader) {
    Definition definition;
    if (!reader.ExpectObject(document, "")) return definition;
    // contains comes first because operator[] on a const json must not be given a key that is
    // absent. A value of 0 or less would let AddTime reach its limit on every call.
    if (!document.contains("MaxTime") || !document["MaxTime"].is_number() || document["MaxTime"].get<double>() <= 0)
        reader.AddProblem(std::string("MaxTime") + ": expected a number of seconds above 0");
    else
        definition.MaxTime = document["MaxTime"].get<float>();

    const json& mocks = reader.Array(document, "", "Mocks");
    if (mocks.empty()) reader.AddProblem("Mocks: expected at least one taunt set");
    // Below 0, so the first set may serve level 0 alone.
    int previousMaxLevel = -1;
    for (std::size_t i = 0; i < mocks.size(); ++i) {
        const std::string path = Path("", "Mocks", i);
        MockDefinition mock;
        if (!reader.ExpectObject(mocks[i], path)) continue;
        try {
            mock.Character = JsonFields::Named<TvSystem::Character>(
                mocks[i], path, "Character",
                {{"Tornik", TvSystem::Character::Tornik}, {"GrandTornik", TvSystem::Character::GrandTornik},
                 {"None", TvSystem::Character::None}});
        } catch (const JsonFields::Error& error) {
            reader.AddProblem(error.what());
        }
        reader.Read(mocks[i], path, "MaxLevel", mock.MaxLevel);
        if (mock.MaxLevel <= previousMaxLevel)
            reader.AddProblem(Path(path, "MaxLevel") + ": expected above the previous set's " +
                              std::to_string(previousMaxLevel) + " (sets are in rising MaxLevel)");
        // Taken over even after a problem, so a set is compared with the one just before it: 5, 2,
        // 4 reports the 2 but not the 4.
        previousMaxLevel = mock.MaxLevel;
        reader.Read(mocks[i], path, "MockClips", mock.MockClips);
        if (mock.MockClips.empty()) reader.AddProblem(Path(path, "MockClips") + ": expected at least one clip");
        definition.Mocks.push_back(std::move(mock));
    }
    return definition;
}

void StockSystem::Load() {
    Mocks.clear();
    std::string error;
    const std::optional<json> document = GetWorld().Resources().LoadJson(ResourcePath, &error);
    if (!document) return;  // Resources logged why
    const std::string source = File;
    FieldReader reader;
    Definition definition = FromJson(*document, reader);
    for (const std::string& problem : reader.Problems()) engine::Log::Error(source + ": " + problem);
    MaxTime = definition.MaxTime;

    engine::Audio* audio = engine::Audio::Current();
    if (!audio) {
        engine::Log::Error("StockSystem: no audio module, so no taunts");
        return;
    }
    for (const MockDefinition& authored : definition.Mocks) {
        MockClass mock{authored.Character, {}, authored.MaxLevel};
        for (const std::string& path : authored.MockClips)
            if (const engine::AudioClip* clip = audio->LoadClip(path)) mock.MockClips.push_back(clip);
        // A set without clips would give an empty playlist and silence the timer. With it left
        // out, its levels fall to the next set up.
        if (mock.MockClips.empty())
            engine::Log::Error(source + ": the taunt set up to level " + std::to_string(authored.MaxLevel) +
                               " has no clip that loads; it is left out");
        else
            Mocks.push_back(std::move(mock));
    }
}

std::vector<std::string> StockSystem::Check(const engine::Resources& resources) {
    std::vector<std::string> lines;
    std::string error;
    const std::optional<json> document = resources.LoadJson(ResourcePath, &error);
    if (!document) return {error};
    FieldReader reader;
    const Definition definition = FromJson(*document, reader);
    for (const std::string& problem : reader.Problems()) lines.push_back(std::string(File) + ": " + problem);
    for (std::size_t i = 0; i < definition.Mocks.size(); ++i) {
        const auto& clips = definition.Mocks[i].MockClips;
        for (std::size_t k = 0; k < clips.size(); ++k)
            if (!resources.Find(clips[k], {".ogg", ".wav"}))
                lines.push_back(std::string(File) + ": " + Path(Path("", "Mocks", i), "MockClips", k) + ": no clip \"" +
                                clips[k] + "\" (.ogg or .wav)");
    }
    return lines;
}
