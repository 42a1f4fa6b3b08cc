/*
 * Prepares a hint's text for display and keeps its box in step with IsUnlock. Init stores the text
 * and state, OnEnable applies the state as the resting look, and Purchase plays the change from
 * locked to open.
 */
#include "gameplay/HintBox.h"

#include "engine/Log.h"
#include "text/PersianChar.h"
#include "text/Utf.h"
#include "util/MathHelper.h"

namespace {

constexpr int HintLineLength = 20;

// Shapes the text first and breaks it into lines last. Invalid UTF-8 is logged and gives an empty
// hint.
std::string ShapedHint(const std::string& readingOrder) {
    static const PersianChar shaper;
    Utf8Error error;
    const std::optional<std::u16string> units = Utf8ToUtf16(readingOrder, &error);
    if (!units) {
        engine::Log::Error("Hint text is not valid UTF-8 (" + error.Describe() + ")");
        return "";
    }
    // Each paragraph on its own: shaping the whole text at once would reverse the paragraphs too, and
    // the hint would read from its last paragraph.
    std::u16string shaped;
    // For "AB\nCDE", six units long, the paragraphs are 0-2 and 3-6; begin then becomes 7 and ends
    // the loop.
    for (std::size_t begin = 0; begin <= units->size();) {
        std::size_t end = units->find(u'\n', begin);
        if (end == std::u16string::npos) end = units->size();
        if (!shaped.empty()) shaped += u'\n';
        shaped += shaper.OskelPersianText(std::u16string_view(*units).substr(begin, end - begin));
        begin = end + 1;
    }
    return Utf16ToUtf8(MathHelper::BreakIntoLines(shaped, HintLineLength));
}

} // namespace

// Call before the box is enabled: the animator and the buy button follow isunlock only in
// OnEnable.
void HintBox::Init(const std::string& hintText, bool isunlock) {
    IsUnlock = isunlock;
    if (HintText) HintText->SetText(ShapedHint(hintText));
}

void HintBox::OnEnable() {
    if (MyAnimator) MyAnimator->SetBool("IsOpen", IsUnlock);
    if (PurchaseButtonObj) PurchaseButtonObj->SetActive(!IsUnlock);
}

// Changes only the box: charging coins and saving the purchase are up to the caller.
void HintBox::Purchase() {
    IsUnlock = true;
    if (PurchaseButtonObj) PurchaseButtonObj->SetActive(false);
    if (MyAnimator) MyAnimator->SetTrigger("Unlock");
    if (SwipeAudioSource) SwipeAudioSource->Play();
}
