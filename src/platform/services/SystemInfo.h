// SystemInfo: what the game asks of the system it runs on — the player's preferred language and
// the device's model name.
//
// PreferredLanguage is the language code of the first locale the system prefers
// (SDL_GetPreferredLocales), in lower case: "zh" for any Chinese, "en", "de", ...; empty when
// the system names none. DeviceModel is the model text the game tests for tablets ("iPad",
// "iPod touch", a phone's model); desktop builds have no model and answer the platform's name
// ("Linux"). Both can be fixed from the command line or a test (the Set...Override calls).
//
// Depends on SDL (in the .cpp).
#pragma once

#include <optional>
#include <string>

namespace engine {

class SystemInfo {
public:
    /// The first preferred language code, lower case ("zh", "en"); "" when there is none.
    static std::string PreferredLanguage();
    /// The device's model text; the platform's name where there is no model.
    static std::string DeviceModel();

    /// Answers `language` from PreferredLanguage instead of the system (nullopt: the system).
    static void SetLanguageOverride(std::optional<std::string> language);
    /// Answers `model` from DeviceModel instead of the system (nullopt: the system).
    static void SetDeviceModelOverride(std::optional<std::string> model);
};

}  // namespace engine
