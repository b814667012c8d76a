// Pointer and key events for widget tests. The send* helpers deliver an event
// to one widget, as Qt does after it picked the receiver; the window* helpers
// go through the window, so the receiver is picked and unhandled events travel
// to the parents as they do for the user.
#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace qorvi::test {

inline void sendEnter(QWidget* w, QPointF local = {1, 1}) {
  QEnterEvent e(local, w->mapTo(w->window(), local), w->mapToGlobal(local));
  QCoreApplication::sendEvent(w, &e);
}

inline void sendLeave(QWidget* w) {
  QEvent e(QEvent::Leave);
  QCoreApplication::sendEvent(w, &e);
}

inline void sendMouse(QWidget* w, QEvent::Type type, QPointF local, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
  QMouseEvent e(type, local, w->mapTo(w->window(), local), w->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

inline void sendPress(QWidget* w, QPointF local = {1, 1}, Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(w, QEvent::MouseButtonPress, local, button, button);
}

inline void sendRelease(QWidget* w, QPointF local = {1, 1}, Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(w, QEvent::MouseButtonRelease, local, button, Qt::NoButton);
}

inline void sendClick(QWidget* w, QPointF local = {1, 1}, Qt::MouseButton button = Qt::LeftButton) {
  sendPress(w, local, button);
  sendRelease(w, local, button);
}

// A click as the platform delivers it, at `local` of `w`.
inline void windowClick(QWidget* w, QPoint local = {1, 1}, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(w, button, Qt::NoModifier, local);
}

// A key as the platform delivers it to `window`: it goes to the focus widget.
inline void windowKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(window->windowHandle(), key, mods);
}

// Shows `w` as a window and waits until it is the active one.
inline bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w, 5000);
}

}  // namespace qorvi::test
