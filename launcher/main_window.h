// The application's main window. It is created hidden; App shows it once its
// first frame is ready. Closing it only hides it: its engine, state and
// plug-ins stay alive until the user quits.
#pragma once

#include <QWidget>

namespace qorvi::launcher {

class EngineView;

class MainWindow final : public QWidget {
  Q_OBJECT

public:
  // Window-frame configuration: bit 0 keeps the window hidden until App shows
  // it; bit 1 leaves the title bar to App, which draws its own.
  static constexpr unsigned kHiddenUntilShown = 1u << 0;
  static constexpr unsigned kAppDrawnTitleBar = 1u << 1;
  [[nodiscard]] static constexpr unsigned windowFrameConfiguration() { return kHiddenUntilShown | kAppDrawnTitleBar; }

  // The frame the window starts with: the signed-out size, centred.
  static constexpr QSize kInitialSize{704, 428};

  explicit MainWindow(QWidget* parent = nullptr);

  // Sets the window up once: the engine's view, the main window's plug-ins and
  // the sub-window hooks, in that order; the engine's entry runs afterwards.
  void awakeFromNib();

  [[nodiscard]] EngineView* viewController() const { return _view; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  EngineView* _view = nullptr;
};

}  // namespace qorvi::launcher
