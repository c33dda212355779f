#pragma once

#include <gtest/gtest.h>

#include <QWidget>

namespace staffmerge {

// The window's widget of that object name, as scripts find it; a test fails without it.
template <typename T>
T* FindWidget(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace staffmerge
