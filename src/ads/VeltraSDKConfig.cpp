// VeltraSDKConfig: the app key from its text resource; see VeltraSDKConfig.h.
#include "ads/VeltraSDKConfig.h"

#include "platform/content/CheckedJson.h"
#include "platform/content/Resources.h"
#include "platform/content/TextAsset.h"
#include "platform/foundation/Log.h"

// Starts from an empty key and returns it on each failure path, so the caller needs no error
// check: a missing asset, text that does not parse as an object, an unreadable key and an empty
// one all give the same result.
VeltraSDKConfig VeltraSDKConfig::Load() {
    VeltraSDKConfig config;
    const auto asset = engine::Resources::Load<engine::TextAsset>(kResourceName);
    if (!asset) return config;  // Resources logged the missing asset
    const std::optional<engine::CheckedJson> json = engine::CheckedJson::ParseObject(
        asset->text(), kResourceName, "VeltraSolution", "no app key");
    if (!json) return config;
    // The else keeps a failed Read from also being reported as an empty key.
    if (!json->Read("mediationAppKey", config.mediationAppKey))
        config.mediationAppKey.clear();
    else if (config.mediationAppKey.empty())
        engine::Log::Error("VeltraSolution",
                           std::string(kResourceName) + ": no mediationAppKey; ads stay off");
    return config;
}
