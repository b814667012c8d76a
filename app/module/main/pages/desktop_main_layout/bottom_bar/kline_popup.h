// The bottom bar's K-line pop-up: the security's quote strip, a divider and
// today's time-sharing chart of it. The chart takes no pointer input and
// follows neither the user's chart settings nor their zoom. A click anywhere
// makes the security the current one, shows the watchlist page and closes.
#pragma once

#include "app/core/enums/asset_target_type.h"

#include <QWidget>
#include <functional>

namespace qorvi::kline {
class KlineChart;
}

namespace qorvi::module::main {

class KLinePopup final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 364;
  static constexpr int kHeight = 236;

  KLinePopup(QString symbol, core::AssetTargetType targetType, std::function<void()> onClose,
             QWidget* parent = nullptr);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] qorvi::kline::KlineChart* chart() const { return _chart; }
  // What a click does.
  void activate();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void applyTheme();

  QString _symbol;
  core::AssetTargetType _targetType;
  std::function<void()> _onClose;
  qorvi::kline::KlineChart* _chart = nullptr;
};

}  // namespace qorvi::module::main
