/*
 * Types a word on the answer keyboard by finding the UI_Keyboard in the scenes, matching each
 * letter to a key and pressing that key's button by its path. A failure stops at that letter and
 * returns a message; the letters pressed before it stay typed.
 */
#include "gameplay/KeyboardScript.h"

#include <vector>

#include "engine/Ui.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_KeyboardText.h"
#include "gameplay/UI_Keyboard_Button.h"
#include "text/Utf.h"

namespace {

UI_Keyboard* FindKeyboard(engine::World& world) {
    std::vector<engine::Scene*> scenes = world.Scenes().LoadedScenes();
    // Added last, so a keyboard in a loaded scene is found before one in the persistent scene.
    scenes.push_back(&world.Scenes().PersistentScene());
    for (engine::Scene* scene : scenes)
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (auto* keyboard = scene->Root(i).GetComponentInChildren<UI_Keyboard>(true)) return keyboard;
    return nullptr;
}

// A pressable key showing letter, or null.
UI_Keyboard_Button* KeyFor(const UI_Keyboard& keyboard, const std::string& letter) {
    for (const auto& key : keyboard.Buttons)
        if (key && key->MyLetter == letter && !key->isRemoved) return key.Get();
    return nullptr;
}

std::string Describe(const std::string& letter) {
    std::string units = HexUnits(Utf8ToUtf16(letter).value_or(u""));
    return "\"" + letter + "\" (U+" + units + ")";
}

} // namespace

std::string PressAnswer(engine::World& world, const std::string& utf8Word) {
    UI_Keyboard* keyboard = FindKeyboard(world);
    if (!keyboard) return "answer: no answer keyboard in the loaded scenes";
    for (const std::string& letter : KeyboardText::Characters(utf8Word)) {
        if (letter == " ") continue;
        // Tested before each letter rather than once, so a page that closes partway through the
        // word ends the script with this message.
        if (!keyboard->Page || !keyboard->Page->ActiveInHierarchy()) return "answer: the answer keyboard is not open";
        UI_Keyboard_Button* key = KeyFor(*keyboard, letter);
        if (!key) return "answer: no key for the letter " + Describe(letter) + " on the answer keyboard";
        // The path singles out one key because UI_Keyboard::Init names them Key0, Key1 and so on.
        if (std::string error = engine::PressButtonAt(world, key->Owner().Path()); !error.empty()) return "answer: " + error;
        // The press and the release take a frame each.
        world.TickFixed();
        world.TickFixed();
    }
    return "";
}
