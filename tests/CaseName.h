#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

// Names each case of a parameterised suite after the case itself (its `name`, or the value
// when the value is a string), so a test keeps one readable name in every build and can be
// rerun by it. Characters a test name cannot hold become '_'.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name;
        if constexpr (std::is_convertible_v<const Case&, std::string_view>)
            name = std::string_view(info.param);
        else
            name = std::string_view(info.param.name);
        for (char& c : name) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 (c >= '0' && c <= '9') || c == '_';
            if (!allowed) c = '_';
        }
        return name;
    }
};
