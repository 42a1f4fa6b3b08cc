/*
 * Start reads the stored language and applies it through ChangeLangauge, which also writes it
 * back, so a first run stores the default.
 */
#include "text/components/LanguageHandler.h"

#include "engine/World.h"

namespace {
const char* const LanguageKey = "Languege";
// Lies outside Language's values 0 to 4, so it cannot be mistaken for a stored choice.
constexpr int NoneSaved = -1;
} // namespace

LanguageHandler* LanguageHandler::_instance = nullptr;

void LanguageHandler::Awake() { _instance = this; }

void LanguageHandler::OnDestroy() {
    // A newer instance may have taken over in Awake, and it must stay registered.
    if (_instance == this) _instance = nullptr;
}

void LanguageHandler::Start() { ChangeLangauge(SavedLanguage()); }

LanguageHandler::Language LanguageHandler::SavedLanguage() {
    int saved = GetWorld().Prefs().GetInt(LanguageKey, NoneSaved);
    FirstTimeInitLanguage = saved == NoneSaved;
    return FirstTimeInitLanguage ? CurrentLanguage : static_cast<Language>(saved);
}

void LanguageHandler::SetSavedLanguage(Language language) {
    GetWorld().Prefs().SetInt(LanguageKey, static_cast<int>(language));
}

void LanguageHandler::ChangeLangauge(Language language) {
    CurrentLanguage = language;
    SetSavedLanguage(language);
    // Raised last, so a listener that calls GetTranslatedText gets the new direction.
    OnChangeLanguage.Raise(language);
}

void LanguageHandler::Save() { SetSavedLanguage(CurrentLanguage); }

TranslatedText LanguageHandler::GetTranslatedText(const std::string& textID) const {
    bool persian = CurrentLanguage == Language::Persian;
    return {textID, persian, persian};
}
