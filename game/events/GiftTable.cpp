/*
 * Turns the gift JSON into a GiftTable and checks it on the way. Read carries on past a bad field
 * and reports it to the FieldReader, so the caller gets a table together with its problems and
 * decides what to do with both. MissingSprites is a separate pass over a filled table, because it
 * needs the resources. ParseColor and SeriesNeeded hold the rules that Read applies to colours and
 * labels.
 */
#include "events/GiftTable.h"

#include <charconv>

#include "core/FieldReader.h"
#include "engine/Resources.h"
#include "text/JsonFields.h"
#include "ui/Palette.h"

namespace Zembrot {

using JsonFields::Path;

GiftTable GiftTable::Read(const nlohmann::json& document, FieldReader& reader) {
    GiftTable table;
    if (!reader.ExpectObject(document, "")) return table;
    reader.Read(document, "", "serieFormat", table.serieFormat);
    reader.Read(document, "", "series", table.series);

    const nlohmann::json& gifts = reader.Array(document, "", "gifts");
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const std::string at = Path("", "gifts", i);
        GiftEntry gift;
        if (reader.ExpectObject(gifts[i], at)) {
            reader.Read(gifts[i], at, "name", gift.name);
            // Read only when present; otherwise the image stays empty, which MissingSprites passes
            // over.
            if (gifts[i].contains("image")) reader.Read(gifts[i], at, "image", gift.image);
            reader.Read(gifts[i], at, "CoinCount", gift.CoinCount);
            if (gift.CoinCount < 0) reader.AddProblem(Path(at, "CoinCount") + ": a gift takes no coins away");
        }
        // Pushed even when the entry was not an object, so that table.gifts[i] stays in step with
        // gifts[i] in the document. MissingSprites builds its field names from that index.
        table.gifts.push_back(std::move(gift));
    }
    // Added only when the key is present, so an absent list is not called an empty one.
    if (gifts.empty() && document.contains("gifts")) reader.AddProblem("gifts: no gift");

    const nlohmann::json& decorations = reader.Array(document, "", "decorations");
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        const std::string at = Path("", "decorations", i);
        DecorationEntry decoration;
        if (reader.ExpectObject(decorations[i], at)) {
            std::string colour;
            reader.Read(decorations[i], at, "color", colour);
            // A colour that was not read leaves the text empty, which ParseColor turns down. The
            // entry then keeps its default colour, and the message is added only if the field
            // exists.
            if (std::optional<engine::Color> parsed = ParseColor(colour)) {
                decoration.color = *parsed;
            } else if (decorations[i].contains("color")) {
                reader.AddProblem(Path(at, "color") + ": \"" + colour + "\" is not a colour such as \"#2A9D8F\"");
            }
            reader.Read(decorations[i], at, "topDesign", decoration.topDesign);
            reader.Read(decorations[i], at, "bottomDesign", decoration.bottomDesign);
        }
        table.decorations.push_back(std::move(decoration));
    }
    if (decorations.empty() && document.contains("decorations"))
        reader.AddProblem("decorations: at least one is needed to paint the eggs");

    // Ten gifts need four labels, so three labels are a problem here, while five are accepted.
    const int needed = SeriesNeeded(static_cast<int>(table.gifts.size()));
    if (document.contains("series") && static_cast<int>(table.series.size()) < needed)
        reader.AddProblem("series: " + std::to_string(table.series.size()) + " labels for the " +
                          std::to_string(needed) + " series of " + std::to_string(table.gifts.size()) + " gifts");
    return table;
}

std::vector<std::string> GiftTable::MissingSprites(const engine::Resources& resources) const {
    std::vector<std::string> missing;
    const auto check = [&](const std::string& sprite, const std::string& field) {
        if (!sprite.empty() && !resources.Find(sprite, {".svg", ".png"})) missing.push_back(field + ": no sprite " + sprite);
    };
    for (std::size_t i = 0; i < gifts.size(); ++i) check(gifts[i].image, Path(Path("", "gifts", i), "image"));
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        check(decorations[i].topDesign, Path(Path("", "decorations", i), "topDesign"));
        check(decorations[i].bottomDesign, Path(Path("", "decorations", i), "bottomDesign"));
    }
    return missing;
}

std::optional<engine::Color> GiftTable::ParseColor(const std::string& text) {
    unsigned rgb = 0;
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    // The size test above leaves room for exactly six digits, and the end test below makes sure
    // all six were used: "#2A9D8G" stops at the G, so end falls short and the result is nullopt.
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return Palette::Hex(rgb);
}

// Integer division rounded up: 0 gifts need 0 labels, 3 need 1 and 4 need 2.
int GiftTable::SeriesNeeded(int giftCount) { return (giftCount + 2) / 3; }

} // namespace Zembrot
