#include "gameplay/UI_KeyboardPage.h"

#include "gameplay/UI_Keyboard.h"

UI_Keyboard& BuildKeyboardPage(engine::GameObject& canvas) {
    return canvas.CreateChild("Keyboard").AddComponent<UI_Keyboard>();
}
