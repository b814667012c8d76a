// The focusable wrapper around a chart that routes the arrow keys to the
// chart's action controller: up zooms in, down zooms out, left and right move
// the cross line. Any press inside takes the keyboard focus. The four keys
// count as handled even before the chart has its controller; a disabled
// container leaves every key to the widgets around it.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::kline {

class KLineActionController;

class KLineHotkeyContainer final : public QWidget {
  Q_OBJECT

public:
  // `actionController` answers the chart's controller, or none while the chart
  // has not made it.
  KLineHotkeyContainer(QWidget* child, std::function<KLineActionController*()> actionController,
                       bool enabled = true, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] bool isKeysEnabled() const { return _enabled; }
  void setKeysEnabled(bool enabled) { _enabled = enabled; }

  // A key press or auto-repeat; true when handled.
  bool handleKey(int key);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void watch(QObject* object);

  QWidget* _child;
  std::function<KLineActionController*()> _actionController;
  bool _enabled;
};

}  // namespace qorvi::kline
