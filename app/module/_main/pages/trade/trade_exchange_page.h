// The broker's reference exchange rates of nine currencies against the Hong
// Kong dollar. The rates live in the trading state; the page asks it for one
// load when its content starts and shows whatever table it holds, so a table
// shared from another window shows here too.
#pragma once

#include "app/providers/trade_models/trade_account_rules.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;

namespace qorvi::module::main2 {

namespace exchange {

struct RateRow {
  QString ccy;
  QString name;
  // Four decimals; "--" for a currency the table lacks.
  QString rate;
  bool operator==(const RateRow&) const = default;
};

// The nine currencies in the page's fixed order.
[[nodiscard]] const std::vector<QString>& rateCodes();

// The rows of `rates` in the fixed order: the trading state's name and the
// rate cut to four decimals (half away from zero) from its shortest text.
[[nodiscard]] std::vector<RateRow> rateRows(const providers::ExRateCollect& rates);

// The scrollable rate table; it calls `requestExchangeRate` once when built.
class Content final : public QWidget {
  Q_OBJECT

public:
  Content(std::function<void()> requestExchangeRate, providers::ExRateCollect rates, QWidget* parent = nullptr);

  void setRates(const providers::ExRateCollect& rates);
  [[nodiscard]] const std::vector<RateRow>& rows() const { return _rows; }

private:
  class Body;
  Body* _body = nullptr;
  QScrollArea* _scroll = nullptr;
  std::vector<RateRow> _rows;
};

}  // namespace exchange

// The page on the panel background; every change of the trading state
// hands its current table to the content.
class TradeExchangePage final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kDialogWidth = 720;
  static constexpr qreal kDialogHeight = 400;

  explicit TradeExchangePage(QWidget* parent = nullptr);

  [[nodiscard]] exchange::Content* content() const { return _content; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  exchange::Content* _content = nullptr;
};

}  // namespace qorvi::module::main2
