#pragma once

// The rewarded-video configuration, packaged as the text document "Purro/ads-config".

#include <string>
#include <string_view>

namespace Zorvello {

struct AdsConfig {
    bool enabled = false;  // videos offered at all
    bool testMode = true;
    std::string androidAppId;
    std::string rewardedWheelId;
    std::string rewardedBoostId;
    std::string rewardedRivalsId;
};

struct AdsConfigRead {
    AdsConfig config;   // the defaults when the document is bad
    std::string error;  // what is wrong with it; empty when it was read
};

// Fields left out keep their defaults and unknown ones are ignored; a field of the wrong type
// makes the whole document bad, so a half-read config never switches videos on.
AdsConfigRead ParseAdsConfig(std::string_view text);

}  // namespace Zorvello
