/*
 * Turns the config text into settings, all or nothing. Each known field is checked by type and
 * written into a fresh struct; the first complaint throws that struct away and returns the
 * defaults with the message.
 */
#include "media/ads_config.h"

#include <nlohmann/json.hpp>

namespace Zorvello {

namespace {

using nlohmann::json;

// Reads one field into `out` if present; returns what is wrong with it, or nothing.
std::string ReadField(const json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return {};
    if (!it->is_boolean()) return std::string("\"") + key + "\" must be true or false";
    out = it->get<bool>();
    return {};
}

// Null and empty are one state for the identifiers.
std::string ReadField(const json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    // Unlike the flags, an identifier may be null, which leaves its empty default.
    if (it == doc.end() || it->is_null()) return {};
    if (!it->is_string()) return std::string("\"") + key + "\" must be a string";
    out = it->get<std::string>();
    return {};
}

}  // namespace

AdsConfigRead ParseAdsConfig(std::string_view text) {
    // The false turns off exceptions, so bad text comes back as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return {AdsConfig{}, "not valid JSON"};
    if (!doc.is_object()) return {AdsConfig{}, "not a JSON object"};

    AdsConfig c;
    // All six reads run, in this order, before the loop starts; with two bad fields the first
    // listed is reported.
    for (std::string error :
         {ReadField(doc, "enabled", c.enabled), ReadField(doc, "testMode", c.testMode),
          ReadField(doc, "androidAppId", c.androidAppId),
          ReadField(doc, "rewardedWheelId", c.rewardedWheelId),
          ReadField(doc, "rewardedBoostId", c.rewardedBoostId),
          ReadField(doc, "rewardedRivalsId", c.rewardedRivalsId)}) {
        if (!error.empty()) return {AdsConfig{}, error};
    }
    return {c, {}};
}

}  // namespace Zorvello
