// Test entry point: logs stay quiet unless SILK_TEST_LOG=1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* show = std::getenv("SILK_TEST_LOG");
    engine::Log::SetEcho(show && *show == '1');
    return RUN_ALL_TESTS();
}
