// Gold mode's console: "GOLD" and the newest log lines while it is shown (warnings and errors
// marked, long lines cut on a character boundary), nothing gathered while it is hidden.
#include "ui/InGameDebug.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace {

TEST(InGameDebug, ShowsTheNewestLinesWhileShownAndNothingWhileHidden) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::SceneObject* o = scene.CreateObject("InGameDebug");
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    engine::Text* text = o->AddComponent<engine::Text>();
    InGameDebug* console = o->AddComponent<InGameDebug>();
    console->maxLines = 2;

    engine::Log::Info("Test", "before it is shown");
    o->SetActive(true);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(text->text(), "GOLD");

    engine::Log::Info("Test", "one");
    engine::Log::Warning("Test", "two");
    std::string chinese;
    for (int i = 0; i < 30; ++i) chinese += "三";  // three bytes each: 60 bytes fall mid-character
    engine::Log::Error("Test", chinese);
    scene.Tick(1.0f / 60);
    const std::string shown = text->text();
    EXPECT_EQ(shown.rfind("GOLD\n? Test: two\n! Test: 三", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 6), "三...") << "cut after a whole character";

    o->SetActive(false);
    engine::Log::Info("Test", "while hidden");
    o->SetActive(true);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(text->text().find("while hidden"), std::string::npos);
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
