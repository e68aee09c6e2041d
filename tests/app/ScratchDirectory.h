#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

// A new folder for the running test, named after it and unique per run: other checkouts on the
// machine run these tests at the same time. Empty, with a test failure, when none can be made.
inline std::filesystem::path ScratchDirectory(const std::string& prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() /
         (prefix + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
          "_XXXXXX"))
            .string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
        return {};
    }
    return pattern;
}
