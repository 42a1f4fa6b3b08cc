#pragma once
// One level: the hidden word, the keyboard letters, the two hints, and the progress saved under keys
// built from the level (see the property comments). Texts are UTF-8 in reading order.
#include <string>
#include <vector>

#include "core/RoomType.h"

class LevelClass {
public:
    std::string Name;          // unique across the database: the hint keys are built from it
    int OrginalCode = 0;       // RoomIndex x 1000 + position in the room's authored list; computed at boot
    bool NotAvailble = false;  // left out of the playable list
    ::RoomType RoomType = ::RoomType::Room1;  // set at boot from the owning room
    std::string SceneName;     // the level's own scene over the room; empty when it has none
    std::string Word;          // the answer as typed; spaces separate words
    std::vector<std::string> WordLetters;   // distinct letters of Word in order of first appearance, no space
    std::vector<std::string> OtherLetters;  // the decoys
    std::string Hint1;
    std::string Hint2;

    // Saved progress. "-" + Name + "-Hint1Purchased" / "-Hint2Purchased"; "-Level" + code + "-IsDone",
    // "-IsCoinRewrded", "-LetterLampPurchasedCount"; the bomb count is stored without the user prefix:
    // "Level" + code + "-LetterBombPurchasedCount".
    bool Hint1Purchased() const;
    void SetHint1Purchased(bool value) const;
    bool Hint2Purchased() const;
    void SetHint2Purchased(bool value) const;
    bool IsDone() const;
    void SetIsDone(bool value) const;
    bool IsCoinRewrded() const;
    void SetIsCoinRewrded(bool value) const;
    int LetterLampPurchasedCount() const;
    void SetLetterLampPurchasedCount(int value) const;
    int LetterBombPurchasedCount() const;
    void SetLetterBombPurchasedCount(int value) const;

    void PurchaseLampLetter() const;
    // The bomb takes 2 x floor(decoys / 3) decoys away, but never fewer than 2.
    void PurchaseBombLetter() const;

private:
    std::string ProgressName(const char* property) const;
};
