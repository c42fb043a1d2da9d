// Texts: the half of a bilingual string for each language, and the language taken from the
// system's first preferred language.
#include "persistence/LanguageManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/SystemInfo.h"

namespace {

class LanguageManagerTest : public ::testing::Test {
protected:
    // The scene is made current before a test creates its manager. TearDown goes the other way: it
    // clears the objects while their scene is still current, then unsets it.
    void SetUp() override { engine::Scene::SetCurrent(&scene_); }
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::SystemInfo::SetLanguageOverride(std::nullopt);
    }
    // Each call creates a new manager, and a new manager picks its language from the system, so an
    // override has to be set before the call.
    LanguageManager& Texts() {
        return *scene_.CreateObject("Managers")->AddComponent<LanguageManager>();
    }

    engine::Scene scene_;
};

TEST_F(LanguageManagerTest, GetStringGivesTheHalfOfTheLanguage) {
    LanguageManager& texts = Texts();
    // The text before the first "_" is the English half and the text after it the Chinese one.
    // "PLAIN" has no separator, so it is all English and its Chinese half is empty.
    const struct {
        std::string value, english, chinese;
    } cases[] = {
        {texts.tapToStart, "TAP TO START", "点击屏幕开始游戏"},
        {texts.DailyReward, "Daily\nReward", "签到奖励"},
        {texts.isenough, " is enough", "足够了"},
        {texts.VICTORY, "VICTORY!", "胜利！"},
        {texts.explosionHint,
         "Enemies holding bombs have <color='red'>!</color> on them ,shoot them first",
         "举着炸弹的敌人带有<color='red'>!</color>，先攻击他们"},
        {"one_two_three", "one", "two"},  // the Chinese half ends at a second "_"
        {"PLAIN", "PLAIN", ""},
    };
    for (const auto& c : cases) {
        texts.language = LanguageManager::Language::English;
        EXPECT_EQ(texts.GetString(c.value), c.english) << c.value;
        texts.language = LanguageManager::Language::Chinese;
        EXPECT_EQ(texts.GetString(c.value), c.chinese) << c.value;
    }

    engine::LogCapture log;
    // 2 is neither language. The string then comes back whole, separator included, with one error
    // logged.
    texts.language = static_cast<LanguageManager::Language>(2);
    EXPECT_EQ(texts.GetString(texts.SETTINGS), texts.SETTINGS);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(LanguageManagerTest, TheLanguageIsTheSystemsFirstPreferredOne) {
    const struct {
        const char* preferred;
        // "zh" counts in either letter case; another language or an empty one falls to English.
        LanguageManager::Language language;
    } cases[] = {{"zh", LanguageManager::Language::Chinese},
                 {"ZH", LanguageManager::Language::Chinese},
                 {"en", LanguageManager::Language::English},
                 {"ja", LanguageManager::Language::English},
                 {"", LanguageManager::Language::English}};
    for (const auto& c : cases) {
        engine::SystemInfo::SetLanguageOverride(std::string(c.preferred));
        EXPECT_EQ(Texts().language, c.language) << "'" << c.preferred << "'";
        // Removes this round's manager, so the next one starts in an empty scene with the new
        // override.
        scene_.Clear();
    }
}

}  // namespace
