#pragma once
// One dialogue box of the conversation overlay (right or left): the speaker's portrait in its slot and
// the line typed out letter by letter, in step with its voice. The conversation system opens it with
// a line, forwards the player's taps and asks it to close; it reports back when done with a line.
//
//   Closed --Active--> Opening --open animation ends--> Typing --typed, or a tap--> Complete
//   Complete --tap--> the system moves on: GoForEnd (same box, kept open) or Hide --> Closing --> Closed
//
// Expected objects: BaseAnimator on the box's root object, with the triggers "ShowAvatar", "ShowNull"
// and "Hide"; its open animations end by calling "EndStartAnimation", the close one "OnEndAniamtion"
// (Animations/ConversationBox).
//
// Lengths and positions in a line count UTF-16 units, as the text's own model does; a cut never
// splits a surrogate pair.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "story/ConversationData.h"
#include "text/components/LanguageHandler.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class RectTransform;
class Text;
}

namespace Conversation {

class ConversationAvatar;

// Steps 5 to 9 of opening a box: what a line looks like on a screen of that shape.
struct VisionLayout {
    float ScreenShape = 0;  // a: 0 for screens 0.435 as wide as tall or narrower, 1 from 3:4 on
    float LineSpacing = 1;
    int LineLength = 0;
    int FontSize = 14;      // 14 to 17, before the box's font scale
};

class ConversationVision : public engine::Component {
public:
    // ---- Configured
    VisionAlign MyVision = VisionAlign::Right;
    engine::Ref<engine::GameObject> BoxRoot;
    engine::Ref<engine::RectTransform> AvatarPlaceRect;
    engine::Ref<engine::Text> MyText;
    float EachLetterTypeTime = 0.04f;  // seconds a letter of a line without voice
    float FontScale = 1;               // canvas units per point of the layout's font size
    engine::Ref<engine::Animator> BaseAnimator;
    engine::Ref<engine::AudioSource> AudioPlayer;

    // ---- Runtime
    float _eachLetterTypeTime = 0;
    int LineLength = 0;
    bool isAudible = false;
    std::u16string currentSplitedText;  // the line broken into lines, '\n' between them
    bool messageShowEnd = false;
    bool _hasText = false;  // _currentTT holds the current line
    TranslatedText _currentTT;
    engine::Ref<ConversationAvatar> _currentAvatar;
    bool isTyping = false;
    float typingT = 0;
    float typingF = 0;
    float typingD = 0;
    bool FullEnd = false;

    void Active(ConversationAvatar* ca, const engine::AudioClip* clip, const TranslatedText& tt, const std::string& currentFace,
                engine::Color textColor, int lineLength, int lineLengthWithoutAvatar, bool isHidden);
    void EndStartAnimation();
    void PlayerTouched();
    void GoEndTyping();
    void Hide();
    void OnEndAniamtion();
    void GoForEnd(bool withHide, bool fullEnd);
    void Deactive();

    bool IsOpen() const;
    bool IsClosing() const { return _closing; }

    static VisionLayout Layout(std::u16string_view text, bool alignRight, bool withAvatar, float screenWidth, float screenHeight,
                               LanguageHandler::Language language, int lineLength, int lineLengthWithoutAvatar);
    // Breaks at the last blank once a line has lineLength units; with no blank in reach, at the next one.
    static std::vector<std::u16string> GetLines(std::u16string_view english, int lineLength);
    static std::u16string GetLiensAsString(const std::vector<std::u16string>& lines);
    // The first count units of a broken text as shown: each line shaped on its own when rtl.
    static std::string VisibleText(std::u16string_view splitText, std::size_t count, bool rtl);

protected:
    void Awake() override;
    void Update() override;

private:
    void ForgetLine();
    void ShowTyped(std::size_t count);

    bool _closing = false;
};

} // namespace Conversation
