/*
 * Reads and writes a level's progress straight in the saved store; the object itself caches none
 * of it. That is why the setters are const, and why copies of a level with the same Name and
 * OrginalCode share their progress. Hints are keyed by Name and the rest by OrginalCode, so
 * changing either one cuts the level off from what was saved under it.
 */
#include "core/LevelClass.h"

#include <algorithm>

#include "core/UserData.h"
#include "engine/World.h"

// Code 1003 with "-IsDone" gives "Level1003-IsDone". OrginalCode must be set first, or levels
// still at 0 share one key.
std::string LevelClass::ProgressName(const char* property) const {
    return "Level" + std::to_string(OrginalCode) + property;
}

bool LevelClass::Hint1Purchased() const { return UserData::GetBool(Name + "-Hint1Purchased", false); }
void LevelClass::SetHint1Purchased(bool value) const { UserData::SetBool(Name + "-Hint1Purchased", value); }
bool LevelClass::Hint2Purchased() const { return UserData::GetBool(Name + "-Hint2Purchased", false); }
void LevelClass::SetHint2Purchased(bool value) const { UserData::SetBool(Name + "-Hint2Purchased", value); }

bool LevelClass::IsDone() const { return UserData::GetBool(ProgressName("-IsDone"), false); }
void LevelClass::SetIsDone(bool value) const { UserData::SetBool(ProgressName("-IsDone"), value); }
bool LevelClass::IsCoinRewrded() const { return UserData::GetBool(ProgressName("-IsCoinRewrded"), false); }
void LevelClass::SetIsCoinRewrded(bool value) const { UserData::SetBool(ProgressName("-IsCoinRewrded"), value); }

int LevelClass::LetterLampPurchasedCount() const { return UserData::GetInt(ProgressName("-LetterLampPurchasedCount"), 0); }
void LevelClass::SetLetterLampPurchasedCount(int value) const {
    UserData::SetInt(ProgressName("-LetterLampPurchasedCount"), value);
}

int LevelClass::LetterBombPurchasedCount() const {
    return engine::World::Current().Prefs().GetInt(ProgressName("-LetterBombPurchasedCount"), 0);
}
void LevelClass::SetLetterBombPurchasedCount(int value) const {
    engine::World::Current().Prefs().SetInt(ProgressName("-LetterBombPurchasedCount"), value);
}

void LevelClass::PurchaseLampLetter() const { SetLetterLampPurchasedCount(LetterLampPurchasedCount() + 1); }

void LevelClass::PurchaseBombLetter() const {
    const int decoys = static_cast<int>(OtherLetters.size());
    // The division drops the remainder: 8 decoys give 2 * 2 = 4, while 2 decoys give 0, raised to
    // 2. The count is set and not added to, so a repeated purchase stores the same number.
    SetLetterBombPurchasedCount(std::max(2, 2 * (decoys / 3)));
}
