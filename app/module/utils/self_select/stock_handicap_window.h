// The order-book window of one security (kind "stock_handicap"): its ticks
// and its trade statistics in a sub-window of their own, 800 × 540 at least.
// One at a time: an open window keeps its security and only comes to the
// front.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::self_select {

class StockHandicapWindow final {
public:
  StockHandicapWindow() = delete;
  inline static const QString kType = QStringLiteral("stock_handicap");
  static constexpr QSize kSize{800, 540};

  static QCoro::Task<void> show(QString symbol);
  // {"type": "stock_handicap", "symbol": symbol}.
  [[nodiscard]] static Json arguments(const QString& symbol);
  [[nodiscard]] static window::WindowOptions windowOptions();
  // The symbol of the start arguments; "" when there is none.
  [[nodiscard]] static QString symbolOf(const Json& arguments);
};

}  // namespace qorvi::module::self_select
