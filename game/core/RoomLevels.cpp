/*
 * Draws, saves and restores each room's play order, a list of template positions through which
 * GetByRandomIndex reaches the templates. MakeRandom has to run first, since it fills that list.
 * LoadIndeexs may leave Unsaved marks in it, which FillUnsavedPositions must replace before an
 * entry is used as an index. The drawn flag goes through UserData, whose keys carry the user name,
 * while the order entries go straight to the store without it.
 */
#include "core/RoomLevels.h"

#include <algorithm>
#include <limits>

#include "core/UserData.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// A position whose key was never saved (the room grew after the order was drawn), or holds no number.
constexpr int Unsaved = std::numeric_limits<int>::min();

// Position k swaps with a random one from k to the end, itself included, so earlier picks stay
// settled. An empty pool draws nothing.
void Shuffle(std::vector<int>& pool) {
    engine::Random& random = engine::World::Current().Random();
    for (int k = 0; k < static_cast<int>(pool.size()); ++k) {
        std::swap(pool[k], pool[random.Range(k, static_cast<int>(pool.size()))]);
    }
}

} // namespace

bool RoomLevels::IsRandomized() const { return UserData::GetBool(RoomTypeName(MyRoomType) + "-IsRandomized", false); }

void RoomLevels::SetIsRandomized(bool value) const {
    UserData::SetBool(RoomTypeName(MyRoomType) + "-IsRandomized", value);
}

// Saving and loading share this key. With another form, each position of an already drawn room
// would read as Unsaved and be filled afresh.
std::string RoomLevels::OrderKey(int position) const {
    return RoomTypeName(MyRoomType) + "index" + std::to_string(position);
}

void RoomLevels::MakeRandom(bool isMakeRandom) {
    if (IsRandomized()) {
        LoadIndeexs();
        // Saves only when a gap was filled; an out-of-range entry replaced by LoadIndeexs does not
        // cause a save by itself.
        if (FillUnsavedPositions(isMakeRandom)) SaveIndexes();
        return;
    }
    const int count = static_cast<int>(Levels.size());
    // With 24 levels and FreezeCount 4, positions 0 to 3 keep their templates and 4 to 23 are
    // shuffled. Without isMakeRandom the whole room counts as frozen and the pool stays empty.
    const int frozen = isMakeRandom ? std::clamp(FreezeCount, 0, count) : count;
    LevesIndex.clear();
    for (int p = 0; p < frozen; ++p) LevesIndex.push_back(p);
    std::vector<int> pool;
    for (int p = frozen; p < count; ++p) pool.push_back(p);
    Shuffle(pool);
    LevesIndex.insert(LevesIndex.end(), pool.begin(), pool.end());
    // Set for an unshuffled order too, which fixes the authored order for this player.
    SetIsRandomized(true);
    SaveIndexes();
}

void RoomLevels::SaveIndexes() const {
    engine::Prefs& store = engine::World::Current().Prefs();
    for (int p = 0; p < static_cast<int>(LevesIndex.size()); ++p) store.SetInt(OrderKey(p), LevesIndex[p]);
}

void RoomLevels::LoadIndeexs() {
    const engine::Prefs& store = engine::World::Current().Prefs();
    const int count = static_cast<int>(Levels.size());
    LevesIndex.assign(count, 0);
    for (int p = 0; p < count; ++p) {
        const int stored = store.GetInt(OrderKey(p), Unsaved);
        // A damaged or stale store must not point past the templates; such a position plays its own.
        if (stored == Unsaved) {
            LevesIndex[p] = Unsaved;
        } else if (stored < 0 || stored >= count) {
            engine::Log::Warning("Saved play order " + OrderKey(p) + " = " + std::to_string(stored) +
                                 " is outside the room's " + std::to_string(count) + " levels; using " +
                                 std::to_string(p));
            LevesIndex[p] = p;
        } else {
            LevesIndex[p] = stored;
        }
    }
}

// If a room grew from 24 to 26 levels, positions 24 and 25 are unsaved and share out the two
// templates the saved order lacks.
bool RoomLevels::FillUnsavedPositions(bool shuffle) {
    const int count = static_cast<int>(Levels.size());
    std::vector<bool> used(count, false);
    std::vector<int> unsaved;
    for (int p = 0; p < count; ++p) {
        if (LevesIndex[p] == Unsaved) unsaved.push_back(p);
        else used[LevesIndex[p]] = true;
    }
    if (unsaved.empty()) return false;
    // Every saved entry uses at most one template, so there are at least as many unused ones as gaps.
    std::vector<int> unused;
    for (int t = 0; t < count; ++t)
        if (!used[t]) unused.push_back(t);
    if (shuffle) Shuffle(unused);
    for (std::size_t k = 0; k < unsaved.size(); ++k) LevesIndex[unsaved[k]] = unused[k];
    return true;
}

// index must lie within LevesIndex, as nothing checks it here. Fields not listed below keep the
// defaults of a new LevelClass.
LevelClass RoomLevels::GetByRandomIndex(int index) const {
    const LevelClass& model = Levels[LevesIndex[index]];
    LevelClass copy;
    copy.Hint1 = model.Hint1;
    copy.Hint2 = model.Hint2;
    copy.Name = model.Name;
    copy.OtherLetters = model.OtherLetters;
    copy.RoomType = model.RoomType;
    copy.SceneName = model.SceneName;
    copy.Word = model.Word;
    copy.WordLetters = model.WordLetters;
    copy.NotAvailble = model.NotAvailble;
    // The search ends at the template itself at the latest. In room 2, templates 5 and 9 with the
    // same word both get code 2005.
    int first = 0;
    while (Levels[first].Word != copy.Word) ++first;
    copy.OrginalCode = first + RoomIndex * 1000;
    return copy;
}
