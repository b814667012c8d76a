// A window with a navigator on a home page, shown and active, for dialog tests.
#pragma once

#include "navigator/navigator.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qorvi::test {

// What a task gave, once it has finished.
template <class T>
struct Outcome {
  std::optional<T> value;
  bool done = false;
};
template <>
struct Outcome<void> {
  bool done = false;
};

template <class T>
QCoro::Task<void> runInto(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out) {
  if constexpr (std::is_void_v<T>) {
    co_await task;
  } else {
    out->value = co_await task;
  }
  out->done = true;
}

// Starts the task (it runs eagerly up to its first wait) and records its end.
template <class T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task) {
  auto out = std::make_shared<Outcome<T>>();
  (void)runInto(std::move(task), out);
  return out;
}

class DialogWindowTest : public ::testing::Test {
protected:
  // The key outlives the window that holds its navigator.
  navigator::NavigatorKey navKey;
  QWidget window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;

  void SetUp() override {
    window.resize(1000, 700);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      home->setObjectName(QStringLiteral("home"));
      return home;
    }));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
  }

  // The key as the user types it: to the window's focus widget.
  void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(window.windowHandle(), k, mods); }

  [[nodiscard]] bool focusInside(const QWidget* w) const {
    const QWidget* f = QApplication::focusWidget();
    return f != nullptr && (f == w || w->isAncestorOf(f));
  }
  [[nodiscard]] bool waitFocus(const QWidget* w) const {
    return waitUntil([&] { return focusInside(w); }, 5000);
  }
  [[nodiscard]] std::size_t routeCount() const { return nav->routes().size(); }
};

}  // namespace qorvi::test
