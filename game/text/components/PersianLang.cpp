/*
 * Registers the PersianLang that woke last as the shared instance and shapes text through its
 * converter, logging text that cannot be decoded.
 */
#include "text/components/PersianLang.h"

#include "engine/Log.h"

PersianLang* PersianLang::_instance = nullptr;

std::string ShapeForDisplay(const PersianChar& converter, const std::string& text) {
    Utf8Error error;
    if (auto shaped = converter.OskelPersianText(text, &error)) return *shaped;
    engine::Log::Error("A text that is not valid UTF-8 cannot be shown: " + error.Describe());
    return "";
}

void PersianLang::Awake() { _instance = this; }

void PersianLang::OnDestroy() {
    // Destroying an older instance must not unregister a newer one.
    if (_instance == this) _instance = nullptr;
}

// Replaces a converter that GetText may already have made, so a pointer to it must not be kept
// from before Start.
void PersianLang::Start() { convertor = std::make_unique<PersianChar>(); }

std::string PersianLang::GetText(const std::string& text) {
    // A caller may ask before the first frame has started this component.
    if (!convertor) convertor = std::make_unique<PersianChar>();
    return ShapeForDisplay(*convertor, text);
}
