/*
 * Update compares the entry's text with lastString and refreshes the display only on a difference,
 * so an unchanged text is not shaped again. The shaped text goes to persianText alone; written
 * back to myTextBox, it would count as an edit and be shaped a second time.
 */
#include "text/components/PersianInputField.h"

#include "text/components/PersianLang.h"

std::string PersianInputField::text() const { return persianText ? persianText->GetText() : ""; }

void PersianInputField::set_text(const std::string& shown) {
    if (persianText) persianText->SetText(shown);
}

std::string PersianInputField::oskelText() const { return myTextBox ? myTextBox->GetText() : ""; }

void PersianInputField::set_oskelText(const std::string& typed) {
    if (myTextBox) myTextBox->SetText(typed);
    // Update then finds no difference and leaves the display alone.
    lastString = typed;
}

bool PersianInputField::IsEnglishLetter(char32_t ch) { return (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z'); }

void PersianInputField::Start() { converter = std::make_unique<PersianChar>(); }

void PersianInputField::Update() {
    // Returning before lastString is set keeps an edit pending until all three exist.
    if (!myTextBox || !persianText || !converter) return;
    const std::string& typed = myTextBox->GetText();
    if (typed == lastString) return;
    lastString = typed;
    // An emptied entry clears the display and keeps the last alignment.
    if (typed.empty()) {
        persianText->SetText("");
        return;
    }
    // Only the first character decides the direction of the whole text; an ASCII letter is one byte.
    if (IsEnglishLetter(static_cast<unsigned char>(typed[0]))) {
        persianText->Alignment = engine::Alignment::UpperLeft;
        persianText->SetText(typed);
    } else {
        // Also taken for a leading digit or space: "1a" is shaped and right-aligned.
        persianText->Alignment = engine::Alignment::UpperRight;
        persianText->SetText(ShapeForDisplay(*converter, typed));
    }
}
