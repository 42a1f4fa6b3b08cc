/*
 * Checks the stored language choice, the direction flags of a translation, the shaping of Persian
 * for display, the shipped string table and the input field that mirrors typed text. Each test
 * puts its components in a fresh world and, where a component has start work to do, advances a
 * tick or frame before asserting, so references and defaults are set first. Shaped strings are
 * expected in display order, with joined letter forms running from the last letter to the first,
 * while a translation keeps its text as it was given.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/TestWorld.h"
#include "text/components/LanguageHandler.h"
#include "text/components/LanguageSystem.h"
#include "text/components/PersianInputField.h"
#include "text/components/PersianLang.h"

using engine::World;
using Language = LanguageHandler::Language;

TEST(LanguageHandlerTest, FirstRunStoresTheDefaultAndLaterRunsReadItBack) {
    World world;
    auto& first = world.CreateObject("Language").AddComponent<LanguageHandler>();
    first.CurrentLanguage = Language::English;
    world.TickFixed();
    EXPECT_TRUE(first.FirstTimeInitLanguage);
    // The key has to be spelled exactly as the handler stores it. The fallback of -1 stands for a
    // missing entry, so a match shows that the default was really written.
    EXPECT_EQ(world.Prefs().GetInt("Languege", -1), static_cast<int>(Language::English));

    // The first handler is destroyed and a tick passes before the second is made, which imitates a
    // later run over the same preference store.
    world.Destroy(first.Owner());
    world.TickFixed();
    auto& second = world.CreateObject("Language").AddComponent<LanguageHandler>();
    std::vector<Language> raised;
    // The listener has to be added before the tick, because the stored language is announced while
    // the handler starts. Added afterwards, it would record nothing.
    second.OnChangeLanguage.Add([&](Language l) { raised.push_back(l); });
    world.TickFixed();  // its default is Persian, but the stored English wins
    EXPECT_FALSE(second.FirstTimeInitLanguage);
    EXPECT_EQ(second.CurrentLanguage, Language::English);
    EXPECT_EQ(raised, (std::vector<Language>{Language::English}));
    EXPECT_EQ(LanguageHandler::Instance(), &second);
}

TEST(LanguageHandlerTest, TranslationKeepsTheTextAndSetsDirectionByLanguage) {
    World world;
    auto& handler = world.CreateObject("Language").AddComponent<LanguageHandler>();
    struct Case {
        Language Lang;
        bool RightToLeft;
    };
    // One handler serves all three cases and the field is written directly, so the direction must
    // follow CurrentLanguage at the moment of each call.
    for (Case c : {Case{Language::Persian, true}, Case{Language::English, false}, Case{Language::German, false}}) {
        handler.CurrentLanguage = c.Lang;
        TranslatedText t = handler.GetTranslatedText("سلام");
        EXPECT_EQ(t.Text, "سلام");
        EXPECT_EQ(t.IsAlignRight, c.RightToLeft);
        EXPECT_EQ(t.RTLRequired, c.RightToLeft);
    }
}

TEST(PersianLangTest, ShapesForDisplayAndRefusesBrokenText) {
    World world;
    auto& lang = world.CreateObject("Persian").AddComponent<PersianLang>();
    EXPECT_EQ(lang.GetText("سلام"), "ﻡﻼﺳ");
    // The log is emptied so that the last line read below can only come from the broken text. The
    // byte 0xff never occurs in valid UTF-8.
    engine::Log::Clear();
    EXPECT_EQ(lang.GetText("\xff"), "");
    ASSERT_FALSE(engine::Log::Lines().empty());
    EXPECT_EQ(engine::Log::Lines().back().Level, engine::LogLevel::Error);
}

TEST(StringTableInstanceTest, TheShippedTableLoadsForTheLanguageSystem) {
    World world;
    auto& system = world.CreateObject("Strings").AddComponent<LanguageTools::LanguageSystem>();
    world.TickFixed();
    // The assertion ends the test on a null table, before the next line dereferences it.
    ASSERT_NE(system.MyStringTable, nullptr);
    EXPECT_FALSE(system.MyStringTable->MyLanguage.empty());
}

TEST(PersianInputFieldTest, DirectionFollowsTheFirstCharacterAndErasingEmpties) {
    TestWorld game;
    engine::GameObject& canvas = game.AddCanvas();
    auto& box = canvas.CreateChild("Entry").AddComponent<engine::TextField>();
    auto& shown = canvas.CreateChild("Shown").AddComponent<engine::Text>();
    auto& field = canvas.AddComponent<PersianInputField>();
    field.myTextBox = box;
    field.persianText = shown;
    game.Frames(1);

    struct Case {
        const char* Typed;
        const char* Shown;
        engine::Alignment Align;
    };
    const Case cases[] = {
        {"Hello", "Hello", engine::Alignment::UpperLeft},
        {"سلام", "ﻡﻼﺳ", engine::Alignment::UpperRight},
        {"2 سیب", "ﺐﯿﺳ 2", engine::Alignment::UpperRight},  // a digit first counts as Persian
        {" a", "a ", engine::Alignment::UpperRight},  // so does a space: shaped and reversed
    };
    // All cases go through the same field. For the digit case the whole line is reversed, so the 2
    // typed first ends up last in the string, which is the right-hand end on screen.
    for (const Case& c : cases) {
        box.SetText(c.Typed);
        game.Frames(1);
        EXPECT_EQ(field.text(), c.Shown) << c.Typed;
        EXPECT_EQ(shown.Alignment, c.Align) << c.Typed;
    }
    // Erasing is tested apart from the cases because an empty text has no first character to
    // choose a direction by.
    box.SetText("");
    game.Frames(1);
    EXPECT_EQ(field.text(), "");

    field.set_oskelText("نان");  // recorded as shown: the display waits for the next edit
    game.Frames(1);
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.oskelText(), "نان");
}
