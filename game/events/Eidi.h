#pragma once
// The holiday-gift window: one gift a calendar day, from an authored list grouped in series of three.
// The window shows the series holding the first gift not yet collected as a row of closed eggs, one a
// gift of the series still to take; the player breaks one, sees its gift and takes it with the receive
// button, and the window stays locked until the next day.
//
// Saved directly in the store: "zembroteidival" + k holds the collected bits of gifts 30k to 30k + 29
// (bit p mod 30); "zembroteidilastyear" the year of the last collection minus 2018 and
// "zembroteidilastday" its day of the year. A stored number with bits beyond its gifts (negative, or
// from a longer list) is read masked to them, with a warning.
//
// Receiving writes the bit, the day and the gift's coins to the wallet in one commit, then tells the
// OnCollect listeners. Once every gift is collected nothing is available and the window says so.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "events/BitwiseFlag.h"
#include "util/CalendarDay.h"

namespace Zembrot {

class ChanceEgg;

class Eidi : public engine::Component {
public:
    static constexpr const char* FlagKeyPrefix = "zembroteidival";
    static constexpr const char* LastYearKey = "zembroteidilastyear";
    static constexpr const char* LastDayKey = "zembroteidilastday";
    static constexpr int YearBase = 2018;
    static constexpr int GiftsPerFlag = 30;
    static constexpr int GiftsPerSerie = 3;
    static constexpr float RevealSeconds = 2;     // from the tap to the receive button
    static constexpr float CoinBoardDelay = 0.3f;  // the board rolls once the window has closed

    struct Gift {
        std::string name;  // reading order
        std::shared_ptr<engine::Sprite> image;  // may be null
        std::int32_t CoinCount = 0;
    };
    struct Decoration {
        engine::Color color;
        std::shared_ptr<engine::Sprite> topDesign;
        std::shared_ptr<engine::Sprite> bottomDesign;
    };
    using onrecieve = engine::Event<std::int32_t, const std::string&, std::int32_t>;

    static Eidi* Instance() { return _instance.Get(); }

#ifdef OTAGH_DEVELOPMENT
    std::int32_t simulateNextDays = 0;
#endif
    std::vector<Gift> gifts;
    engine::Ref<engine::Text> serieText;
    engine::Ref<engine::RectTransform> recieveButtonTransform;
    engine::Ref<engine::Text> recieveButtonText;  // says how many coins the broken egg's gift is
    std::vector<engine::Ref<ChanceEgg>> eggs;
    std::string serieFormat;  // reading order, "{0}" where the label goes
    std::vector<std::string> series;
    std::vector<Decoration> decorations;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::GameObject> lockPanel;
    engine::Ref<engine::GameObject> recieveButton;
    engine::Ref<engine::GameObject> noMoreGiftsPanel;
    engine::Ref<engine::GameObject> windowContent;

    onrecieve OnCollect;

    // Today's gift is still to take: no collection yet this calendar day, and a gift left.
    bool GiftIsAvailable();
    void Activate();
    void RecieveButton_Click();
    void OKButton_Click() { Deactivate(); }
    void Deactivate();
    // Forgets every gift collected and the day of the last one; nothing else in the store.
    void resetprogressfortest();

    bool IsCollected(int gift) const;
    int StartIndex() const { return startIndex; }
    int GiftIndex() const { return giftIndex; }

    // format with each "{0}" replaced by label; any other brace is text.
    static std::string FormatSerie(const std::string& format, const std::string& label);
    // The first gift number whose bit is clear, over bits 0..29 of each flag in turn; -1 when none is.
    static int FirstClearBit(const std::vector<BitwiseFlag>& flags);

protected:
    void Awake() override { _instance = this; }
    void OnDestroy() override { _instance = nullptr; }

private:
    CalendarDay GetDate() const;
    void Init();
    void SetupWindow();
    void OnEggClick(std::int32_t index);
    void StopReveal();
    bool AllCollected() const;

    bool initialized = false;
    std::vector<BitwiseFlag> flags;
    std::int32_t startIndex = 0;
    std::int32_t giftIndex = -1;
    std::uint64_t _reveal = 0;  // the pending reveal of the receive button, 0 when none

    static inline engine::Ref<Eidi> _instance;
};

} // namespace Zembrot
