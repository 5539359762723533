#pragma once

// Test support: answering a modal dialog that the code under test is about to show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testing_support {

// Runs inspect on the modal widget as soon as it is shown; inspect must close it.
inline void whenModalShown(std::function<void(QWidget*)> inspect) {
  QTimer::singleShot(0, [inspect = std::move(inspect)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    inspect(modal);
  });
}

}  // namespace testing_support
