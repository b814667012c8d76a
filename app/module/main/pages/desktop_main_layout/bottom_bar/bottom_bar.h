// The bottom strip's content: the rotating market rows, the version label
// and the market clock.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::main {

class BottomBarViewModel;
class TimeContainer;
class VerticalScollableWidget;

class BottomBarContainer final : public QWidget {
  Q_OBJECT

public:
  // Rotation on `clock` (the default clock when null).
  explicit BottomBarContainer(clock::Clock* clock = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] BottomBarViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] VerticalScollableWidget& rows() const { return *_rows; }
  [[nodiscard]] TimeContainer& time() const { return *_time; }

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  BottomBarViewModel* _viewModel;
  VerticalScollableWidget* _rows;
  QWidget* _version;
  TimeContainer* _time;
  std::function<void()> _refreshTimeMenu;
};

}  // namespace qorvi::module::main
