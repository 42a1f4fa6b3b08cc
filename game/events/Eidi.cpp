/*
 * Runs the gift window from opening to payment. Activate loads the collected bits once, lays out
 * the current series and decides whether the lock shows; a tap on an egg sets giftIndex and, after
 * a delay, brings up the receive button. RecieveButton_Click checks everything again, saves and
 * pays, then closes. flags mirrors the stored bits, and startIndex turns an egg's slot into a gift
 * number, so both must be set before a tap is handled.
 */
#include "events/Eidi.h"

#include "economy/CoinSystem.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "events/ChanceEgg.h"
#include "ui/Widgets.h"

namespace Zembrot {

namespace {

std::string FlagKey(std::size_t k) { return Eidi::FlagKeyPrefix + std::to_string(k); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

// Only format is scanned, so a "{0}" inside the label is copied as it is.
std::string Eidi::FormatSerie(const std::string& format, const std::string& label) {
    std::string text;
    for (std::size_t at = 0; at < format.size();) {
        if (format.compare(at, 3, "{0}") == 0) {
            text += label;
            at += 3;
        } else {
            text += format[at++];
        }
    }
    return text;
}

// With bits 0 to 29 of the first flag set and bit 2 the first clear one in the second, the result
// is 32. The list's length is unknown here: four gifts, all collected, give 4.
int Eidi::FirstClearBit(const std::vector<BitwiseFlag>& flags) {
    for (std::size_t k = 0; k < flags.size(); ++k)
        for (int bit = 0; bit < GiftsPerFlag; ++bit)
            if (!flags[k][bit]) return static_cast<int>(k) * GiftsPerFlag + bit;
    return -1;
}

CalendarDay Eidi::GetDate() const {
    const engine::Device::DateTime now = GetWorld().Device().Now();
    int days = 0;
#ifdef OTAGH_DEVELOPMENT
    days = simulateNextDays;
#endif
    return CalendarDayOf(now.Year, now.Month, now.Day, days);
}

void Eidi::Init() {
    // A second run would add the click handlers again, and each tap would be handled twice.
    if (initialized) return;
    initialized = true;
    const engine::Prefs& prefs = GetWorld().Prefs();
    const std::size_t count = gifts.size();
    flags.clear();
    // One flag for every 30 gifts begun: 31 gifts need two, an empty list none.
    for (std::size_t k = 0; k * GiftsPerFlag < count; ++k) {
        // Only the bits of gifts that exist: read as it stands, a negative number would leave every
        // bit clear and offer every gift again, and a bit past the list would count as a gift.
        const std::size_t giftsHere = std::min<std::size_t>(GiftsPerFlag, count - k * GiftsPerFlag);
        // Four gifts give mask 15, so a stored -1 is read as 15. At most 30 gifts share a flag,
        // which keeps the shift in range and the result positive.
        const std::uint32_t mask = (std::uint32_t{1} << giftsHere) - 1;
        const std::int32_t stored = prefs.GetInt(FlagKey(k), 0);
        const auto masked = static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) & mask);
        if (masked != stored)
            engine::Log::Warning("Gift flags under " + FlagKey(k) + " hold " + std::to_string(stored) +
                                 ", bits beyond its gifts: read as " + std::to_string(masked));
        flags.emplace_back(masked);
    }
    engine::Ref<Eidi> self(this);
    for (std::size_t k = 0; k < eggs.size(); ++k) {
        if (!eggs[k]) continue;
        eggs[k]->index = static_cast<std::int32_t>(k);
        eggs[k]->OnClick.Add([self](std::int32_t index) { if (self) self->OnEggClick(index); });
    }
}

bool Eidi::IsCollected(int gift) const {
    // Before Init has filled flags, every gift reads as not collected.
    if (gift < 0 || static_cast<std::size_t>(gift / GiftsPerFlag) >= flags.size()) return false;
    return flags[gift / GiftsPerFlag][gift % GiftsPerFlag];
}

// True for an empty list, so no gift is then available.
bool Eidi::AllCollected() const {
    for (std::size_t gift = 0; gift < gifts.size(); ++gift)
        if (!IsCollected(static_cast<int>(gift))) return false;
    return true;
}

bool Eidi::GiftIsAvailable() {
    Init();
    if (AllCollected()) return false;
    const engine::Prefs& prefs = GetWorld().Prefs();
    const CalendarDay today = GetDate();
    const int lastYear = prefs.GetInt(LastYearKey, 0);
    // Years are stored less 2018: a record of 6 means 2024, and any day of 2025 passes here,
    // however late in 2024 the last gift was taken. Within the same year the day must be later
    // than the one stored.
    if (lastYear < today.Year - YearBase) return true;
    // A later year on record means the clock went back: nothing until that year comes round again.
    if (today.Year != lastYear + YearBase) return false;
    return prefs.GetInt(LastDayKey, 0) < today.DayOfYear;
}

void Eidi::SetupWindow() {
    const int count = static_cast<int>(gifts.size());
    // With every gift collected this is the gift after the last, or -1 (series 0): no slot is counted.
    const int first = FirstClearBit(flags);
    // Rounds down to the start of a series: first gift 4 gives 3, so slots 0 to 2 stand for gifts
    // 3 to 5, and slot 0 stays hidden as gift 3 is collected.
    startIndex = first / GiftsPerSerie * GiftsPerSerie;
    int counted = 0;
    for (std::size_t k = 0; k < eggs.size(); ++k) {
        ChanceEgg* egg = eggs[k].Get();
        if (!egg) continue;
        egg->index = static_cast<std::int32_t>(k);
        const int gift = startIndex + static_cast<int>(k);
        if (gift >= count || IsCollected(gift)) {
            egg->Deactivate();
            continue;
        }
        egg->Activate();
        if (decorations.empty()) {
            engine::Log::Error("The gift window has no decoration: its eggs are left plain");
        } else {
            // Decorations repeat when there are fewer than gifts: with four of them, gift 5 gets
            // number 1.
            egg->Decorate(decorations[gift % decorations.size()]);
        }
        ++counted;
    }
    if (counted > 0 && serieText) {
        const std::size_t serie = static_cast<std::size_t>(startIndex / GiftsPerSerie);
        if (serie < series.size()) {
            serieText->SetText(Widgets::Shaped(FormatSerie(serieFormat, series[serie])));
        } else {
            engine::Log::Error("The gift window has no label for series " + std::to_string(serie));
            serieText->SetText("");
        }
    }
    Show(windowContent, counted > 0);
    Show(noMoreGiftsPanel, counted == 0);
}

void Eidi::Activate() {
    Init();
    // Must come before giftIndex is reset, since a pending reveal uses it to index gifts.
    StopReveal();
    giftIndex = -1;
    SetupWindow();
    Show(window, true);
    // Read after SetupWindow, which switches the no-more-gifts panel; when that panel is up the
    // lock stays off.
    Show(lockPanel, !(noMoreGiftsPanel && noMoreGiftsPanel->ActiveSelf()) && !GiftIsAvailable());
    Show(recieveButton, false);
    Show(root, true);
}

void Eidi::OnEggClick(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= eggs.size() || !eggs[index]) return;
    const int gift = startIndex + index;
    if (gift >= static_cast<int>(gifts.size())) return;
    // A tap only selects the gift; nothing is saved or paid until the receive button is pressed.
    giftIndex = gift;
    ChanceEgg& egg = *eggs[index];
    egg.SetReward(gifts[gift].name, gifts[gift].image);
    egg.Break();
    // Only the egg broken last gets the button: the one it collects.
    StopReveal();
    Show(recieveButton, false);
    engine::Ref<Eidi> self(this);
    engine::Ref<ChanceEgg> brokenEgg(egg);
    _reveal = Invoke(RevealSeconds, [self, brokenEgg] {
        if (!self) return;
        // This call has fired, so StopReveal has nothing left to cancel.
        self->_reveal = 0;
        const engine::RectTransform* under = brokenEgg ? brokenEgg->Owner().GetComponent<engine::RectTransform>() : nullptr;
        // The button moves sideways under the broken egg and keeps its height.
        if (self->recieveButtonTransform && under) self->recieveButtonTransform->AnchoredPosition.X = under->AnchoredPosition.X;
        if (self->recieveButtonText)
            self->recieveButtonText->SetText(Widgets::Shaped(
                "دریافت " + std::to_string(self->gifts[self->giftIndex].CoinCount) + " سکه"));  // "take N coins"
        Show(self->recieveButton, true);
    });
}

void Eidi::StopReveal() {
    if (_reveal != 0) CancelInvoke(_reveal);
    _reveal = 0;
}

void Eidi::RecieveButton_Click() {
    const int count = static_cast<int>(gifts.size());
    CoinSystem* wallet = CoinSystem::Instance();
    // giftIndex survives closing, so a second press for the same gift is stopped here by its
    // collected bit.
    if (giftIndex < 0 || giftIndex >= count || IsCollected(giftIndex) || !GiftIsAvailable()) {
        engine::Log::Warning("No gift to receive now: the window is closed with nothing recorded");
    } else if (!wallet) {
        engine::Log::Error("No wallet for the gift's coins: the gift waits for another day");
    } else {
        const Gift gift = gifts[giftIndex];
        const CalendarDay today = GetDate();
        const std::size_t k = static_cast<std::size_t>(giftIndex / GiftsPerFlag);
        // The bit is set on a copy, so flags stays unchanged until the write has gone through.
        // Gift 32 is bit 2 of flag 1.
        BitwiseFlag collected = flags[k];
        collected[giftIndex % GiftsPerFlag] = true;
        engine::Prefs& prefs = GetWorld().Prefs();
        // The gift's bit, its day and its coins land together or not at all.
        prefs.WriteTogether([&] {
            prefs.SetInt(FlagKey(k), collected.ToInt());
            prefs.SetInt(LastYearKey, today.Year - YearBase);
            prefs.SetInt(LastDayKey, today.DayOfYear);
            wallet->AddCoin(gift.CoinCount, CoinBoardDelay);
        });
        flags[k] = collected;
        // Raised after flags is updated, so a listener asking IsCollected gets true.
        OnCollect.Raise(giftIndex, gift.name, gift.CoinCount);
    }
    Deactivate();
}

void Eidi::Deactivate() {
    StopReveal();
    Show(root, false);
}

void Eidi::resetprogressfortest() {
    engine::Prefs& prefs = GetWorld().Prefs();
    // Goes on past the flags in memory while keys exist, which also removes those left by a longer
    // list.
    for (std::size_t k = 0; k < flags.size() || prefs.HasKey(FlagKey(k)); ++k) prefs.DeleteKey(FlagKey(k));
    prefs.DeleteKey(LastYearKey);
    prefs.DeleteKey(LastDayKey);
    // Init will not read the store again, so the bits in memory are cleared here too.
    for (BitwiseFlag& flag : flags) flag = BitwiseFlag();
}

} // namespace Zembrot
