/*
 * Types one line at a time into a dialogue box and tells the conversation system when the player
 * is done with it. Active lays the line out, shows the portrait and opens the box; the open
 * animation's message runs EndStartAnimation, which starts voice and typing together, and Update
 * reveals the text until GoEndTyping. A tap during typing completes the text, and the next one
 * hands control to the system, which answers with GoForEnd or Hide. isTyping, messageShowEnd and
 * _closing hold the state; a tap while neither of the first two is set does nothing.
 */
#include "story/ConversationVision.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Portrait.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "story/ConversationAvatar.h"
#include "story/ConversationSystem.h"
#include "story/TvSystem.h"
#include "text/Utf.h"
#include "text/components/PersianLang.h"

namespace Conversation {

namespace {

constexpr char16_t Blank = u' ';
constexpr char16_t NewLine = u'\n';

// Rounds to the nearest whole number, halves to even (the default rounding mode).
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

const PersianChar& Converter() {
    if (PersianLang* language = PersianLang::Instance()) {
        if (!language->convertor) language->convertor = std::make_unique<PersianChar>();
        return *language->convertor;
    }
    static const PersianChar own;
    return own;
}

} // namespace

// The names are matched against the messages in the box's animations, so the odd spelling of the
// second has to be the same there.
void ConversationVision::Awake() {
    AddMessageHandler("EndStartAnimation", [this] { EndStartAnimation(); });
    AddMessageHandler("OnEndAniamtion", [this] { OnEndAniamtion(); });
}

// Also true while the box is closing, as its object stays active until OnEndAniamtion; callers
// check _closing as well.
bool ConversationVision::IsOpen() const { return BoxRoot && BoxRoot->ActiveSelf(); }

// The screen's width over its height blends between the two line lengths. At 1080 by 1920 r is
// 0.5625 and ScreenShape about 0.405; lengths of 30 and 40 then give 34 units (34.05 rounded) and
// font size 15 (15.2 rounded).
VisionLayout ConversationVision::Layout(std::u16string_view text, bool alignRight, bool withAvatar, float screenWidth,
                                        float screenHeight, LanguageHandler::Language language, int lineLength,
                                        int lineLengthWithoutAvatar) {
    VisionLayout layout;
    layout.LineSpacing = alignRight ? 1.2f : 0.9f;
    const float r = screenWidth / screenHeight;
    layout.ScreenShape = std::clamp((r - 0.435f) / 0.315f, 0.0f, 1.0f);
    // True for Persian too, despite the name: only other languages get the tighter spacing below,
    // on wide screens with four lines or more.
    const bool latin = language == LanguageHandler::Language::Persian || language == LanguageHandler::Language::English;
    if (r >= 1.69f && !latin && GetLines(text, withAvatar ? lineLength : lineLengthWithoutAvatar).size() >= 4)
        layout.LineSpacing = 0.7f;
    const float a = layout.ScreenShape;
    layout.LineLength = RoundHalfEven(static_cast<float>(lineLength) + static_cast<float>(lineLengthWithoutAvatar - lineLength) * a);
    layout.FontSize = RoundHalfEven(14 + 3 * a);
    return layout;
}

// With length 5, "aaa bbb ccc" reaches the count at the first b and is cut at the blank before it;
// the blank is dropped, and the result is aaa, bbb and ccc. Since that b is not counted again, a
// line can run past lineLength.
std::vector<std::u16string> ConversationVision::GetLines(std::u16string_view english, int lineLength) {
    // The counter restarts where a break is decided, not at the new line's start, as the authored
    // line lengths were tuned with. A window without a blank breaks at the next blank.
    const int length = std::max(lineLength, 1);
    std::vector<std::u16string> lines;
    std::ptrdiff_t lastBlank = -1;
    std::size_t lineStart = 0;
    int counter = 0;
    for (std::size_t p = 0; p < english.size(); ++p) {
        ++counter;
        if (english[p] == Blank) lastBlank = static_cast<std::ptrdiff_t>(p);
        if (counter >= length && lastBlank >= static_cast<std::ptrdiff_t>(lineStart)) {
            lines.emplace_back(english.substr(lineStart, static_cast<std::size_t>(lastBlank) - lineStart));
            lineStart = static_cast<std::size_t>(lastBlank) + 1;
            counter = 0;
        }
    }
    // A break at a final blank leaves lineStart at the text's end and yields an empty last line;
    // empty text gives one empty line.
    lines.emplace_back(english.substr(std::min(lineStart, english.size())));
    return lines;
}

// Each break made by GetLines drops one blank and gains one newline here, so the joined text is as
// long as the original. The typing time relies on this to match the voice's length.
std::u16string ConversationVision::GetLiensAsString(const std::vector<std::u16string>& lines) {
    std::u16string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += NewLine;
        joined += lines[i];
    }
    return joined;
}

std::string ConversationVision::VisibleText(std::u16string_view splitText, std::size_t count, bool rtl) {
    count = std::min(count, splitText.size());
    if (count > 0 && count < splitText.size() && IsHighSurrogate(splitText[count - 1])) --count;
    const std::u16string_view visible = splitText.substr(0, count);
    if (!rtl) return Utf16ToUtf8(visible);
    const PersianChar& converter = Converter();
    std::u16string shown;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = visible.find(NewLine, start);
        shown += converter.OskelPersianText(visible.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) break;
        shown += NewLine;
        start = end + 1;
    }
    return Utf16ToUtf8(shown);
}

void ConversationVision::Active(ConversationAvatar* ca, const engine::AudioClip* clip, const TranslatedText& tt,
                                const std::string& currentFace, engine::Color textColor, int lineLength,
                                int lineLengthWithoutAvatar, bool isHidden) {
    if (MyText) MyText->SetText("");
    // Text that cannot be converted becomes an empty line, which EndStartAnimation completes at
    // once, so the player can still move on.
    const std::u16string text = Utf8ToUtf16(tt.Text).value_or(u"");
    if (clip) {
        isAudible = true;
        if (AudioPlayer) AudioPlayer->Clip = clip;
        // An empty voiced line has no time per letter; it completes as soon as it is typed.
        _eachLetterTypeTime = text.empty() ? 0 : clip->Length() / static_cast<float>(text.size());
    } else {
        isAudible = false;
        _eachLetterTypeTime = EachLetterTypeTime;
    }
    // The old portrait goes before the new one comes: they can be the same object, which the other
    // order would hide.
    if (ConversationAvatar* shown = _currentAvatar.Get()) shown->Deactive();
    _currentAvatar = nullptr;
    if (ca && AvatarPlaceRect) {
        ca->Active(*AvatarPlaceRect, currentFace, isHidden);
        _currentAvatar = ca;
    }
    messageShowEnd = false;
    _currentTT = tt;
    _hasText = true;

    const engine::Device::Size screen = GetWorld().Device().ScreenSize();
    const LanguageHandler* handler = LanguageHandler::Instance();
    const auto language = handler ? handler->CurrentLanguage : LanguageHandler::Language::Persian;
    const VisionLayout layout = Layout(text, tt.IsAlignRight, ca != nullptr, static_cast<float>(screen.Width),
                                       static_cast<float>(screen.Height), language, lineLength, lineLengthWithoutAvatar);
    LineLength = layout.LineLength;
    currentSplitedText = GetLiensAsString(GetLines(text, LineLength));

    if (MyText) {
        MyText->SetText("");
        MyText->LineSpacing = layout.LineSpacing;
        MyText->FontSize = static_cast<float>(layout.FontSize) * FontScale;
        MyText->Color = textColor;
        MyText->Alignment = tt.IsAlignRight ? engine::Alignment::UpperRight : engine::Alignment::UpperLeft;
        MyText->Wrap = !tt.IsAlignRight;
    }
    // A reused box is already open, so no animation will send EndStartAnimation.
    if (IsOpen() && !_closing) {
        EndStartAnimation();
        return;
    }
    _closing = false;
    if (BoxRoot) BoxRoot->SetActive(true);
    if (BaseAnimator) BaseAnimator->SetTrigger(ca ? "ShowAvatar" : "ShowNull");
    else EndStartAnimation();
}

void ConversationVision::EndStartAnimation() {
    if (isAudible && AudioPlayer) AudioPlayer->Play();
    typingT = 0;
    typingF = 0;
    isTyping = true;
    // A 3 second voice over 60 units gives 0.05 seconds a unit and 3 seconds in all. An empty line
    // gives 0 and is completed here, so Update does not divide by it.
    typingD = _eachLetterTypeTime * static_cast<float>(currentSplitedText.size());
    if (typingD <= 0) GoEndTyping();
}

void ConversationVision::Update() {
    // The portrait talks while its voice sounds, whether the line is still typing or not.
    if (ConversationAvatar* speaker = _currentAvatar.Get(); speaker && speaker->Graphic) {
        const bool sounding = isAudible && AudioPlayer && AudioPlayer->IsPlaying();
        speaker->Graphic->MouthOpen = sounding && TvSystem::IsLoud(AudioPlayer->Loudness());
    }
    if (!isTyping) return;
    typingT += GetWorld().Time().DeltaTime;
    typingF = typingT / typingD;
    if (typingF >= 1) {
        GoEndTyping();
        return;
    }
    const std::size_t length = currentSplitedText.size();
    // Runs to length - 1 and leaves the last unit to GoEndTyping. For 11 units at 0.04 seconds
    // typingD is 0.44; after 0.22 seconds typingF is 0.5 and 5 units show.
    const float k = std::clamp(typingF, 0.0f, 1.0f) * static_cast<float>(length - 1);
    ShowTyped(static_cast<std::size_t>(std::clamp(RoundHalfEven(k), 0, static_cast<int>(length) - 1)));
}

void ConversationVision::ShowTyped(std::size_t count) {
    if (MyText) MyText->SetText(VisibleText(currentSplitedText, count, _currentTT.RTLRequired));
}

void ConversationVision::GoEndTyping() {
    isTyping = false;
    ShowTyped(currentSplitedText.size());
    messageShowEnd = true;
}

void ConversationVision::PlayerTouched() {
    if (isTyping) {
        GoEndTyping();
        return;
    }
    if (!messageShowEnd) return;
    if (isAudible && AudioPlayer && AudioPlayer->IsPlaying()) AudioPlayer->Stop();
    // Cleared before the system is told: visionReadyForEnd may put the next line into this box
    // before it returns, and an empty line sets the flag again.
    messageShowEnd = false;
    if (ConversationSystem* system = ConversationSystem::Instance()) system->visionReadyForEnd();
}

void ConversationVision::GoForEnd(bool withHide, bool fullEnd) {
    FullEnd = fullEnd;
    if (withHide) {
        Hide();
        return;
    }
    ForgetLine();
    if (ConversationSystem* system = ConversationSystem::Instance()) system->EndVisionDialogue(this);
}

void ConversationVision::Hide() {
    // A closed or closing box has nothing to close: no trigger is left behind for its next opening.
    if (!IsOpen() || _closing) return;
    isTyping = false;
    messageShowEnd = false;
    _closing = true;
    if (BaseAnimator) BaseAnimator->SetTrigger("Hide");
    else OnEndAniamtion();
}

void ConversationVision::OnEndAniamtion() {
    // Only a close begun by Hide counts; after Deactive a late animation message is ignored.
    if (!_closing) return;
    // The box is shut and its line forgotten before the system is told, because EndVisionDialogue
    // may open this same box with the next line.
    _closing = false;
    if (BoxRoot) BoxRoot->SetActive(false);
    if (AudioPlayer) AudioPlayer->Stop();
    ForgetLine();
    ConversationSystem* system = ConversationSystem::Instance();
    if (system) system->EndVisionDialogue(this);
    if (FullEnd && system) system->FinalVisionFinished();
}

void ConversationVision::ForgetLine() {
    if (ConversationAvatar* shown = _currentAvatar.Get()) shown->Deactive();
    _currentAvatar = nullptr;
    _hasText = false;
    _currentTT = {};
}

void ConversationVision::Deactive() {
    isTyping = false;
    messageShowEnd = false;
    _closing = false;
    if (AudioPlayer) AudioPlayer->Stop();
    if (BoxRoot) BoxRoot->SetActive(false);
}

} // namespace Conversation
