#pragma once
// Shows what the player types in Persian correctly while typing: the entry field holds the text in
// reading order, and a text widget on top shows it shaped, right-aligned (or as typed, left-aligned,
// when it starts with a Latin letter).
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "text/PersianChar.h"

class PersianInputField : public engine::Component {
public:
    engine::Ref<engine::TextField> myTextBox;
    engine::Ref<engine::Text> persianText;
    std::unique_ptr<PersianChar> converter;  // made when the component first starts
    std::string lastString;

    // The displayed text, as shown.
    std::string text() const;
    void set_text(const std::string& shown);
    // The entry's text in reading order. Setting it does not refresh the display until the next edit.
    std::string oskelText() const;
    void set_oskelText(const std::string& typed);

    // The Latin letters A to Z and a to z only.
    static bool IsEnglishLetter(char32_t ch);

protected:
    void Start() override;
    void Update() override;
};
