// A key pressed as the keyboard gives it to an open dialog: to the active
// window, once the focus is inside the dialog. A key sent straight to the
// dialog's widget passes its key handling by.
#pragma once

#include "support/test_support.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace qorvi::test {

// False when the window never became active or the focus never came inside `dialog`.
[[nodiscard]] inline bool pressKeyIn(QWidget& window, const QWidget* dialog, Qt::Key key) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  const bool focused = waitUntil([&] {
    const QWidget* f = QApplication::focusWidget();
    return f != nullptr && (f == dialog || dialog->isAncestorOf(f));
  });
  if (!focused) return false;
  QTest::keyClick(window.windowHandle(), key);
  return true;
}

}  // namespace qorvi::test
