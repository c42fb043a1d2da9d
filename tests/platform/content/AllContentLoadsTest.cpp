// Every template under assets/ must load without a single error. Settings/ and Data/ hold
// plain JSON data, not templates.
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"

using namespace engine;

TEST(AllContent, EveryTemplateLoadsWithoutErrors) {
    Resources::SetRoot(SILK_ASSETS_DIR);
    std::vector<std::string> paths = Resources::List(".json");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        if (path.starts_with("Settings/") || path.starts_with("Data/")) continue;
        LogCapture capture;
        auto t = Template::Load(path);
        EXPECT_TRUE(t) << path;
        for (const LogEntry& e : capture.Entries()) {
            EXPECT_NE(e.level, LogLevel::Error) << path << ": " << e.message;
        }
    }
}
