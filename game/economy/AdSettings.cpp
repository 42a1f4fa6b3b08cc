/*
 * Turns the parsed ad settings document into an AdSettings and gathers what is wrong with it in
 * the FieldReader. Its own checks report a problem and go on, so one pass can name several faults,
 * and the caller has to look at the reader before using the result. Warnings is a separate step
 * over the finished settings.
 */
#include "economy/AdSettings.h"

#include "core/FieldReader.h"
#include "text/JsonFields.h"
#include "util/BitwiseFlag.h"

AdSettings AdSettings::Read(const nlohmann::json& document, FieldReader& reader) {
    AdSettings settings;
    // A document that is no object gives back the defaults: limit 10, gap 300, no adapters.
    if (!reader.ExpectObject(document, "")) return settings;
    reader.Read(document, "", "LimitCount", settings.LimitCount);
    reader.Read(document, "", "TimingAd", settings.TimingAd);
    reader.Read(document, "", "TimeToShow", settings.TimeToShow);
    if (settings.LimitCount < 0) reader.AddProblem("LimitCount: must not be negative");
    if (settings.TimeToShow < 0) reader.AddProblem("TimeToShow: must not be negative");
    const nlohmann::json& adapters = reader.Array(document, "", "Adapters");
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        const std::string path = JsonFields::Path("", "Adapters", i);
        if (!reader.ExpectObject(adapters[i], path)) continue;
        AdAdapterSettings adapter;
        reader.Read(adapters[i], path, "Kind", adapter.Kind);
        reader.Read(adapters[i], path, "systemName", adapter.systemName);
        reader.Read(adapters[i], path, "ManualEnabled", adapter.ManualEnabled);
        if (adapter.Kind == HouseVideoKind) {
            reader.Read(adapters[i], path, "Clip", adapter.Clip);
        } else {
            reader.AddProblem(JsonFields::Path(path, "Kind") + ": unknown kind \"" + adapter.Kind + "\" (" +
                              HouseVideoKind + ")");
        }
        // The name reaches the requester and the log: an empty one says nothing.
        if (adapters[i].contains("systemName") && adapter.systemName.empty())
            reader.AddProblem(JsonFields::Path(path, "systemName") + ": empty");
        // An adapter with a problem is still added, even one of unknown kind; only an entry that
        // is no object is left out. Positions can therefore shift: with a non-object at index 0,
        // the entry at index 1 becomes Adapters[0], while its problems still say index 1.
        settings.Adapters.push_back(std::move(adapter));
    }
    return settings;
}

std::vector<std::string> AdSettings::Warnings() const {
    // Exactly CAPACITY adapters still fit the mask; one more gives the warning.
    if (static_cast<int>(Adapters.size()) <= BitwiseFlag::CAPACITY) return {};
    return {"Adapters: " + std::to_string(Adapters.size()) + " adapters, but the disable mask reaches only the first " +
            std::to_string(BitwiseFlag::CAPACITY) + "; the others can never be turned off"};
}
