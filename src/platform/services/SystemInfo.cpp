// SystemInfo: preferred language and device model from SDL; see SystemInfo.h.
#include "platform/services/SystemInfo.h"

#include <SDL.h>

#include <cctype>

namespace engine {
namespace {

std::optional<std::string>& LanguageOverride() {
    static std::optional<std::string> language;
    return language;
}

std::optional<std::string>& ModelOverride() {
    static std::optional<std::string> model;
    return model;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string SystemInfo::PreferredLanguage() {
    if (LanguageOverride()) return Lower(*LanguageOverride());
    std::string language;
    // The list is an array ending in an entry whose language is null; it is ours to free.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) language = Lower(locales[0].language);
        SDL_free(locales);
    }
    return language;
}

std::string SystemInfo::DeviceModel() {
    if (ModelOverride()) return *ModelOverride();
    return SDL_GetPlatform();
}

void SystemInfo::SetLanguageOverride(std::optional<std::string> language) {
    LanguageOverride() = std::move(language);
}

void SystemInfo::SetDeviceModelOverride(std::optional<std::string> model) {
    ModelOverride() = std::move(model);
}

}  // namespace engine
