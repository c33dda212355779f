#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "errors/error.h"

namespace staffmerge::testsupport {

// Whether `action` throws an Error that names `fileName` and says `message`; on failure, what it
// threw instead. Use as EXPECT_TRUE(ThrowsError(...)).
inline ::testing::AssertionResult ThrowsError(const std::function<void()>& action,
                                              const std::string& fileName,
                                              const std::string& message) {
    try {
        action();
    } catch (const Error& error) {
        if (error.FileName() == fileName && error.Message() == message) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "threw \"" << error.Message() << "\" for \"" << error.FileName()
               << "\", expected \"" << message << "\" for \"" << fileName << "\"";
    }
    return ::testing::AssertionFailure() << "threw nothing, expected \"" << message << "\"";
}

}  // namespace staffmerge::testsupport
