// Test entry point: console lines stay out of the test output unless BRIMLO_TEST_ECHO is set.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("BRIMLO_TEST_ECHO")) engine::Debug::SetEcho(false);
    return RUN_ALL_TESTS();
}
