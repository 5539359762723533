#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace testing_support {

// The widget of the given object name below parent; a test that names one that is not there
// fails, naming it.
template <typename T>
T* namedChild(const QObject& parent, const char* name) {
  T* widget = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

}  // namespace testing_support
