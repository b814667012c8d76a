// A sub-window's top-level window: its engine's view fills it. Closing it
// ends the sub-window (and its process).
#pragma once

#include <QWidget>

namespace qorvi::launcher {

class EngineView;

class SubWindow final : public QWidget {
  Q_OBJECT

public:
  explicit SubWindow(QWidget* parent = nullptr);

  [[nodiscard]] EngineView* viewController() const { return _view; }

Q_SIGNALS:
  void visibilityChanged(bool visible);
  void closed();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  EngineView* _view;
};

}  // namespace qorvi::launcher
