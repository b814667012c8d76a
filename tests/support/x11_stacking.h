// The X server's stacking order, for real-window tests that check which
// window is on top. Needs PkgConfig::X11.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <X11/Xlib.h>

namespace qorvi::test {

// The X windows on the screen, bottom to top.
inline QList<qint64> stacking() {
  QList<qint64> out;
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return out;
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) out << static_cast<qint64>(children[i]);
    XFree(children);
  }
  XCloseDisplay(display);
  return out;
}

// The screen's window that holds `window` (a child process's page may sit in
// a window of its host's, and a window manager puts a frame around it).
inline qint64 screenWindowOf(qint64 window) {
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  ::Window at = static_cast<::Window>(window);
  for (;;) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, at, &root, &parent, &children, &count) == 0) {
      at = 0;
      break;
    }
    if (children != nullptr) XFree(children);
    if (parent == root) break;
    at = parent;
  }
  XCloseDisplay(display);
  return static_cast<qint64>(at);
}

// Whether the screen window holding `upper` is stacked above the one holding `lower`.
inline bool stackedAbove(qint64 upper, qint64 lower) {
  const QList<qint64> order = stacking();
  const qsizetype u = order.indexOf(screenWindowOf(upper));
  const qsizetype l = order.indexOf(screenWindowOf(lower));
  return u >= 0 && l >= 0 && u > l;
}

// The stacking order as text, for a failure's message.
inline std::string stackingText() {
  QStringList ids;
  for (qint64 w : stacking()) ids << QString::number(w);
  return ids.join(u' ').toStdString();
}

}  // namespace qorvi::test
