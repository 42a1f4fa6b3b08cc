// A dialogue box's layout, line breaking and typing: pure steps first, then a box on the overlay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "StoryWorld.h"
#include "engine/Audio.h"
#include "engine/Portrait.h"
#include "engine/Ui.h"
#include "story/ConversationAvatar.h"
#include "story/ConversationVision.h"
#include "text/PersianChar.h"
#include "text/Utf.h"

using namespace Conversation;
using Language = LanguageHandler::Language;
using ::testing::ElementsAre;

namespace {

std::u16string U16(const std::string& utf8) { return Utf8ToUtf16(utf8).value(); }

std::string Shaped(const std::string& readingOrder) { return PersianChar().OskelPersianText(std::string_view(readingOrder)).value(); }

} // namespace

TEST(ConversationVisionLayout, FollowsTheScreenShape) {
    struct Case {
        const char* Screen;
        float Width, Height;
        float Shape;
        int FontSize, LineLength;
    };
    // Line lengths 30 with a portrait, 40 without.
    for (const Case& c : {Case{"9:16", 1080, 1920, 0.4048f, 15, 34}, Case{"3:4", 1536, 2048, 1, 17, 40},
                          Case{"taller than 0.435", 1080, 2520, 0, 14, 30}, Case{"landscape", 2048, 1080, 1, 17, 40}}) {
        const VisionLayout layout = ConversationVision::Layout(u"a b", true, true, c.Width, c.Height, Language::Persian, 30, 40);
        EXPECT_NEAR(layout.ScreenShape, c.Shape, 0.0001f) << c.Screen;
        EXPECT_EQ(layout.FontSize, c.FontSize) << c.Screen;
        EXPECT_EQ(layout.LineLength, c.LineLength) << c.Screen;
        EXPECT_FLOAT_EQ(layout.LineSpacing, 1.2f) << c.Screen;
    }
}

TEST(ConversationVisionLayout, LineSpacingByAlignmentAndLongTextsOnWideScreens) {
    const std::u16string fourLines = u"aaaa bbbb cccc dddd eeee";  // four lines or more at 5 a line
    struct Case {
        bool AlignRight;
        float Width, Height;
        Language Lang;
        float Spacing;
    };
    for (const Case& c : {Case{true, 1080, 1920, Language::Persian, 1.2f}, Case{false, 1080, 1920, Language::English, 0.9f},
                          Case{false, 1920, 1080, Language::French, 0.7f}, Case{false, 1920, 1080, Language::English, 0.9f},
                          Case{true, 1920, 1080, Language::Persian, 1.2f}, Case{false, 1080, 1920, Language::German, 0.9f}}) {
        const VisionLayout layout = ConversationVision::Layout(fourLines, c.AlignRight, true, c.Width, c.Height, c.Lang, 5, 40);
        EXPECT_FLOAT_EQ(layout.LineSpacing, c.Spacing) << static_cast<int>(c.Lang) << " " << c.Width;
    }
    // Without a portrait the longer line length decides: one line, no squeeze.
    EXPECT_FLOAT_EQ(ConversationVision::Layout(fourLines, false, false, 1920, 1080, Language::French, 5, 40).LineSpacing, 0.9f);
}

TEST(ConversationVisionLines, BreakAtTheLastBlankCountingUtf16Units) {
    struct Case {
        std::string Text;
        int LineLength;
        std::vector<std::string> Lines;
    };
    for (const Case& c : std::vector<Case>{
             {"abc def ghi", 5, {"abc", "def", "ghi"}},
             {"ab cd ef", 3, {"ab", "cd", "ef"}},
             {"one two", 20, {"one two"}},
             {"", 5, {""}},
             // No blank in reach: the line goes on to the next blank instead of cutting a word.
             {"abcdefgh ij", 3, {"abcdefgh", "ij"}},
             {"abcdefgh", 3, {"abcdefgh"}},
             {"ab cd", 0, {"ab", "cd"}},
             // Persian letters are one unit each, two bytes each in UTF-8.
             {"سلام دنیا خوب", 5, {"سلام", "دنیا", "خوب"}},
             {"سلام دنیا خوب", 11, {"سلام دنیا", "خوب"}},
             // A letter outside the first plane is two units (counted by letters, "ab cd" would stay whole).
             {"😀😀 ab cd", 5, {"😀😀", "ab", "cd"}},
         }) {
        std::vector<std::string> lines;
        for (const std::u16string& line : ConversationVision::GetLines(U16(c.Text), c.LineLength)) lines.push_back(Utf16ToUtf8(line));
        EXPECT_EQ(lines, c.Lines) << c.Text << " / " << c.LineLength;
    }
    EXPECT_EQ(ConversationVision::GetLiensAsString({u"a", u"b", u"c"}), u"a\nb\nc");
}

TEST(ConversationVisionLines, TypedTextIsShapedLineByLineAndNeverSplitsALetter) {
    const std::u16string text = U16("سلام\nدنیا");
    // Half a word is shaped as a word's end; the second line on its own, not reversed with the first.
    EXPECT_EQ(ConversationVision::VisibleText(text, 2, true), Shaped("سل"));
    EXPECT_EQ(ConversationVision::VisibleText(text, 7, true), Shaped("سلام") + "\n" + Shaped("دن"));
    EXPECT_EQ(ConversationVision::VisibleText(text, 99, true), Shaped("سلام") + "\n" + Shaped("دنیا"));
    EXPECT_EQ(ConversationVision::VisibleText(u"ab\ncd", 4, false), "ab\nc");
    // Three units cut inside the second emoji: only the first shows.
    EXPECT_EQ(ConversationVision::VisibleText(U16("😀😀"), 3, false), "😀");
}

// ---- A box on the overlay

class ConversationBoxTest : public ::testing::Test {
protected:
    StoryWorld w;
    ConversationVision& box = *w.System.RightVision;

    // text of the given length in units, in words of four letters.
    static std::string Text(int units) {
        std::string text;
        for (int i = 0; i < units; ++i) text += (i % 5 == 4) ? " " : "a";
        return text;
    }
    void Open(const std::string& text, const engine::AudioClip* clip, ConversationAvatar* speaker = nullptr) {
        w.System.OverlayRoot->SetActive(true);
        box.Active(speaker, clip, TranslatedText{text, false, false}, "", engine::Color::White(), 100, 100, false);
    }
};

TEST_F(ConversationBoxTest, AVoicedLineTypesInStepWithItsVoice) {
    const engine::AudioClip* voice = w.Voice(2);
    Open(Text(40), voice);
    EXPECT_FLOAT_EQ(box._eachLetterTypeTime, 0.05f);
    EXPECT_FALSE(box.isTyping) << "typing waits for the open animation";
    w.Frames(1);
    w.SecondsUntil([&] { return box.isTyping; }, 1);
    ASSERT_TRUE(box.isTyping);
    EXPECT_TRUE(box.AudioPlayer->IsPlaying());
    EXPECT_FLOAT_EQ(box.typingD, 2);

    w.Seconds(1);
    const std::size_t shown = box.MyText->GetText().size();
    EXPECT_GT(shown, 15u);
    EXPECT_LT(shown, 25u);
    w.Seconds(1.1f);
    EXPECT_FALSE(box.isTyping);
    EXPECT_TRUE(box.messageShowEnd);
    EXPECT_EQ(box.MyText->GetText(), Text(40));
}

TEST_F(ConversationBoxTest, ThePortraitsMouthOpensOnItsVoicesSyllablesAndClosesInItsPauses) {
    ConversationAvatar& speaker = ConversationAvatar::Create(*w.System.OverlayRoot, *w.Content.Avatar("Tornik"));
    ASSERT_TRUE(speaker.Graphic);
    // A quarter of a second each: loud, silent, loud, quiet (its band reads 0.02); a sine in the middle of band 10.
    const std::vector<float> syllables = {0.6f, 0, 0.6f, 0.04f};
    Open(Text(10), w.Syllables(syllables, 0.25f, 10 * 44100.0 / 512), &speaker);
    w.SecondsUntil([&] { return box.AudioPlayer->IsPlaying(); }, 1);
    for (std::size_t k = 0; k < syllables.size(); ++k) {
        for (int f = 0; f < 60 && box.AudioPlayer->Time() < 0.25f * static_cast<float>(k) + 0.125f; ++f) w.Frames(1);
        EXPECT_EQ(speaker.Graphic->MouthOpen, syllables[k] > 0.1f) << "syllable " << k;
    }
    w.SecondsUntil([&] { return !box.AudioPlayer->IsPlaying(); }, 1);
    w.Frames(1);
    EXPECT_FALSE(speaker.Graphic->MouthOpen) << "shut once the voice is over";
}

TEST_F(ConversationBoxTest, TapsCompleteThenMoveOnAndStopTheVoice) {
    auto data = w.Conversation({w.Line(0, VisionAlign::Right, Text(20), "voice"), w.Line(0, VisionAlign::Right, "second")});
    w.System.PlayConversation(data, nullptr);
    w.Tap();
    EXPECT_FALSE(box.isTyping) << "a tap during the open animation does nothing";
    EXPECT_FALSE(box.messageShowEnd);
    w.SecondsUntil([&] { return box.isTyping; }, 1);
    w.Seconds(0.2f);
    w.Tap();
    EXPECT_TRUE(box.messageShowEnd);
    EXPECT_EQ(box.MyText->GetText(), Text(20));
    EXPECT_TRUE(box.AudioPlayer->IsPlaying()) << "completing the line leaves the voice on";
    EXPECT_EQ(w.System._conversationCounter, 0);
    w.Tap();
    EXPECT_EQ(w.System._conversationCounter, 1);
    EXPECT_FALSE(box.AudioPlayer->IsPlaying());
}

TEST_F(ConversationBoxTest, AnEmptyVoicedLineAndAnEmptySilentLineCompleteAtOnce) {
    for (const engine::AudioClip* clip : {w.Voice(2), static_cast<const engine::AudioClip*>(nullptr)}) {
        Open("", clip);
        w.SecondsUntil([&] { return box.messageShowEnd; }, 1);
        EXPECT_TRUE(box.messageShowEnd);
        EXPECT_FALSE(std::isnan(box.typingF));
        box.Deactive();
    }
}

TEST_F(ConversationBoxTest, ASilentLineTakesTheAuthoredLetterTime) {
    Open(Text(20), nullptr);
    EXPECT_FLOAT_EQ(box._eachLetterTypeTime, box.EachLetterTypeTime);
    w.SecondsUntil([&] { return box.isTyping; }, 1);
    EXPECT_FLOAT_EQ(box.typingD, box.EachLetterTypeTime * 20);
}
