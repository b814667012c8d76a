// Answers the application-level questions: the process outlives its last
// window, and a re-open brings the hidden main window back.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qorvi::launcher {

class AppDelegate final : public QObject {
  Q_OBJECT

public:
  explicit AppDelegate(QObject* parent = nullptr);

  [[nodiscard]] static bool applicationShouldTerminateAfterLastWindowClosed() { return false; }
  [[nodiscard]] static bool applicationSupportsSecureRestorableState() { return true; }

  // A second start of the program while this one runs. Brings a hidden main
  // window to the front without focusing it; a visible or minimised one is
  // left alone. Always answers true.
  bool applicationShouldHandleReopen(bool hasVisibleWindows);

  void setMainWindow(QWidget* window) { _mainWindow = window; }
  [[nodiscard]] QWidget* mainWindow() const { return _mainWindow; }

private:
  QPointer<QWidget> _mainWindow;
};

}  // namespace qorvi::launcher
