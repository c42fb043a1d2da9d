// LanguageManager: the bilingual text table; see LanguageManager.h.
#include "persistence/LanguageManager.h"

#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/SystemInfo.h"

// Picks a language once in Awake and afterwards cuts the matching half out of each
// "English_Chinese" string handed to GetString. The cutting helpers are static and hold no state,
// so they work without a manager.
SILK_COMPONENT(LanguageManager);

void LanguageManager::Awake() {
    language = LanguageFor(engine::SystemInfo::PreferredLanguage());
}

LanguageManager::Language LanguageManager::LanguageFor(std::string_view languageCode) {
    // The match is exact: "zh-CN" would give English, so the code must arrive without a region.
    return languageCode == "zh" ? Language::Chinese : Language::English;
}

std::string LanguageManager::GetString(std::string_view value) const {
    switch (language) {
        case Language::English:
            return GetEnglish(value);
        case Language::Chinese:
            return GetChinese(value);
    }
    engine::Log::Error("LanguageManager", "unknown language " +
                                              std::to_string(static_cast<int>(language)) +
                                              "; the text is shown whole");
    return std::string(value);
}

std::string LanguageManager::GetEnglish(std::string_view value) {
    // Without a "_", find gives npos and substr returns the whole text.
    return std::string(value.substr(0, value.find('_')));
}

std::string LanguageManager::GetChinese(std::string_view value) {
    const size_t first = value.find('_');
    // Without this test npos + 1 would wrap to 0 and the English text would be returned.
    if (first == std::string_view::npos) return {};
    const std::string_view rest = value.substr(first + 1);
    // A third part is dropped: "A_B_C" gives "B".
    return std::string(rest.substr(0, rest.find('_')));
}
