#pragma once
// The display language, kept in the store under "Languege", and the rule that turns a text
// identifier into a text with its direction flags.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

struct TranslatedText {
    std::string Text;
    bool IsAlignRight = false;
    bool RTLRequired = false;
};

class LanguageHandler : public engine::Component {
public:
    enum class Language : int { Persian = 0, English = 1, French = 2, German = 3, Spanish = 4 };
    struct TempText {
        std::string ID;
        std::string Text;
    };

    static LanguageHandler* Instance() { return _instance; }

    engine::Event<Language> OnChangeLanguage;
    Language CurrentLanguage = Language::Persian;  // the default for a first run
    bool CanSelectLanguage = false;
    bool FirstTimeInitLanguage = false;
    std::vector<TempText> TempList;

    // Reading tells whether anything was stored (FirstTimeInitLanguage); nothing stored reads as CurrentLanguage.
    Language SavedLanguage();
    void SetSavedLanguage(Language language);

    void ChangeLangauge(Language language);
    void Save();
    // The game's texts are their own identifiers: only the direction depends on the language.
    TranslatedText GetTranslatedText(const std::string& textID) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static LanguageHandler* _instance;
};
