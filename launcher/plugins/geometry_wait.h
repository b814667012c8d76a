// Holds a window call's answer until the window system has the window as Qt
// now has it. Qt gives a top-level widget its new size or position at once,
// but the native window takes it later, when the window system reports the
// change back; App centres and shows the window after sizing it, so it must
// hear "done" only once the native window has caught up.
//
// A change that leaves the native window as it was, or a window that is not
// on screen (Qt applies a hidden window's geometry when it is shown), is
// answered at once. A window system that never confirms is answered after
// `guard`, so no caller waits forever.
#pragma once

#include "plugin_host/method_channel.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace qorvi::launcher {

class GeometryWait final : public QObject {
  Q_OBJECT

public:
  enum class Until { Geometry, GeometryAndExposed };

  static constexpr std::chrono::milliseconds kGuard{2000};

  explicit GeometryWait(QWidget* window, std::chrono::milliseconds guard = kGuard);
  ~GeometryWait() override;

  // Runs `change` on the window, then answers `result` with success once the
  // window is settled.
  void apply(const host::MethodResult& result, const std::function<void()>& change, Until until = Until::Geometry);

  // Whether the native window has the geometry of the widget (and is exposed).
  [[nodiscard]] bool settled(Until until = Until::Geometry) const;
  [[nodiscard]] bool waiting() const { return !_waiting.empty(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Waiter {
    host::MethodResult result;
    Until until;
  };

  // Follows the window's current native window, so that what the window
  // system reports from now on is seen.
  void follow();
  void checkLater();
  void check();
  void answerAll();

  QPointer<QWidget> _window;
  QPointer<QWindow> _native;
  // The native window's geometry as the window system last reported it.
  QRect _reported;
  std::vector<Waiter> _waiting;
  QTimer _guard;
  bool _checkQueued = false;
};

}  // namespace qorvi::launcher
