// The frame of one window, by id: show, hide, focus, close, centre, move and
// size it, set its limits and title. The main window may act on every window;
// a sub-window acts on itself directly and on any other window through the
// main window (the plug-in lets a sub-window move only its own frame).
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QRect>
#include <QSize>
#include <QString>

namespace qorvi::window {

class WindowController final {
public:
  explicit WindowController(qint64 windowId) : _windowId(windowId) {}

  [[nodiscard]] qint64 windowId() const { return _windowId; }

  // Each yields whether the window took the operation; a window that is gone
  // yields false. Nothing here throws for an operation the window refuses.
  QCoro::Task<bool> show();
  QCoro::Task<bool> hide();
  QCoro::Task<bool> focus();
  QCoro::Task<bool> close();
  QCoro::Task<bool> center();
  QCoro::Task<bool> setFrame(QRect frame);
  QCoro::Task<bool> setSize(QSize size);
  QCoro::Task<bool> setTitle(QString title);
  QCoro::Task<bool> setMinimumSize(QSize size);
  QCoro::Task<bool> setMaximumSize(QSize size);
  QCoro::Task<bool> setResizable(bool resizable);
  QCoro::Task<bool> setFullScreenable(bool fullScreenable);
  // Width over height kept while the user resizes; 0 for none.
  QCoro::Task<bool> setAspectRatio(double ratio);

  // One operation in its JSON form {"op": name, ...arguments}.
  QCoro::Task<bool> apply(Json op);

  // The main window's side of a sub-window's request to act on another window.
  static QCoro::Task<bool> applyInMain(qint64 windowId, Json op);

private:
  qint64 _windowId;
};

}  // namespace qorvi::window
