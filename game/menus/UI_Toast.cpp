/*
 * Shows a short text on a plate, counts its time down frame by frame and hides the plate when the
 * time runs out.
 */
#include "menus/UI_Toast.h"

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "text/ShapedLines.h"

void UI_Toast::Show(const std::string& text) {
    std::optional<std::string> shaped = ShapedLines(text, LineLength);
    if (!shaped) {
        // Returning here leaves a toast already on screen untouched.
        engine::Log::Error("Toast: the text is not valid UTF-8");
        return;
    }
    if (Label) Label->SetText(*shaped);
    if (Plate) Plate->SetActive(true);
    _left = ShowSeconds;
}

void UI_Toast::Update() {
    if (_left <= 0) return;
    _left -= GetWorld().Time().DeltaTime;
    if (_left <= 0 && Plate) Plate->SetActive(false);
}
