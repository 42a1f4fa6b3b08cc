#pragma once
// The ad settings of content/Settings/Ads.json: the day's limit, the gap between ads the player asks
// for, and the adapters in the order the ad manager asks them.
//   {"LimitCount": 10, "TimingAd": true, "TimeToShow": 300,
//    "Adapters": [{"Kind": "HouseVideo", "systemName": "HouseVideo", "ManualEnabled": true,
//                  "Clip": "Videos/HouseAd"}]}
// The one kind is "HouseVideo", the game's own film (Clip, a resource path under Videos/).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class FieldReader;

struct AdAdapterSettings {
    std::string Kind;
    std::string systemName;
    bool ManualEnabled = true;
    std::string Clip;
};

struct AdSettings {
    static constexpr const char* ResourcePath = "Settings/Ads";
    static constexpr const char* HouseVideoKind = "HouseVideo";

    int LimitCount = 10;
    bool TimingAd = false;
    int TimeToShow = 300;
    std::vector<AdAdapterSettings> Adapters;

    // Every field is required; problems name the field.
    static AdSettings Read(const nlohmann::json& document, FieldReader& reader);
    // What is sound but probably not meant, one line each: adapters the disable mask cannot reach.
    std::vector<std::string> Warnings() const;
};
