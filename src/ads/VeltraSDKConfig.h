// VeltraSDKConfig: the ad settings asset, the text resource "VeltraSDKConfig" (a JSON object,
// assets/VeltraSDKConfig.txt) holding the mediation SDK's app key:
//     {"mediationAppKey": "..."}
// The key is authored data: a build for another store account changes the file, not the code.
#pragma once

#include <string>

class VeltraSDKConfig {
public:
    static constexpr const char* kResourceName = "VeltraSDKConfig";

    /// The app key passed to the ad-mediation SDK at start-up.
    std::string mediationAppKey;

    /// Reads the asset. A missing or malformed one logs one error and gives an empty key (the
    /// mediation SDK then refuses to start and no ad ever loads; play goes on).
    static VeltraSDKConfig Load();
};
