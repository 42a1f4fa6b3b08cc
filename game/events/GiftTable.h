#pragma once
// The gift window's authored content, content/DataBases/Gifts.json, as written:
//   {"serieFormat": "سبد {0}", "series": ["هفت‌سین", ...],
//    "gifts": [{"name": "سبزه", "image": "Sprites/Gifts/Sabzeh", "CoinCount": 10}, ...],
//    "decorations": [{"color": "#2A9D8F", "topDesign": "Sprites/Eggs/Zigzag_Top",
//                     "bottomDesign": "Sprites/Eggs/Zigzag_Bottom"}, ...]}
// Texts in reading order. A gift's "image" may be left out. Every gift's series needs its label, and
// there must be at least one decoration: without them the window cannot be laid out.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

class FieldReader;

namespace engine {
class Resources;
}

namespace Zembrot {

struct GiftTable {
    static constexpr const char* ResourcePath = "DataBases/Gifts";

    struct GiftEntry {
        std::string name;
        std::string image;  // a sprite's resource path, empty for none
        int CoinCount = 0;
    };
    struct DecorationEntry {
        engine::Color color;
        std::string topDesign;
        std::string bottomDesign;
    };

    std::string serieFormat;
    std::vector<std::string> series;
    std::vector<GiftEntry> gifts;
    std::vector<DecorationEntry> decorations;

    // Problems name the field ("gifts[3].CoinCount: ...").
    static GiftTable Read(const nlohmann::json& document, FieldReader& reader);
    // Sprites the table names that are not in the content, one line each naming the field.
    std::vector<std::string> MissingSprites(const engine::Resources& resources) const;
    // "#RRGGBB"; nullopt for anything else.
    static std::optional<engine::Color> ParseColor(const std::string& text);
    // Labels the gifts' series need: one a started series of three.
    static int SeriesNeeded(int giftCount);
};

} // namespace Zembrot
