// The trade page's two right-hand columns of the trading row: the order
// book of the trade security under its price summary, and the chart of the
// current security under its price line. Each header shows its refresh
// button only while the mouse is over the column.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::ui {
class RefreshLoadingButton;
}
namespace qorvi::module::kline {
class KLine;
}
namespace qorvi::module::quotes {
class StockRealTimeInfo;
}
namespace qorvi::module::trade {
class TradePageHandicapContainer;
class TradePageViewModel;
}  // namespace qorvi::module::trade

namespace qorvi::module::main {

// A column header 32 high: a title and, while its column is hovered, the
// refresh button when it has one.
class TradeColumnHeader final : public QWidget {
  Q_OBJECT

public:
  // `title`: the text in the locale of the moment.
  using Title = std::function<QString(const QWidget* context)>;
  TradeColumnHeader(Title title, ui::RefreshLoadingButton* refresh = nullptr, QWidget* parent = nullptr);
  // The title's distance from the left (the trade page's by default).
  void setInset(int inset);
  // Lines along the top and bottom edges.
  void setFramed(bool framed);
  void setRefreshShown(bool shown);
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] QString title() const { return _title(this); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  Title _title;
  ui::RefreshLoadingButton* _refresh;
  int _inset;
  bool _framed = false;
};

class TradeHandicapColumn final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // The header's refresh button runs it; none: no button.
    std::function<QCoro::Task<void>()> refresh;
    bool greyMarket = false;
    bool greyBook = false;  // the order book in its grey-market layout
    std::optional<int> headerInset;
    int priceInset = 0;
  };
  // The trade page's column: refreshes through its view model.
  TradeHandicapColumn(trade::TradePageViewModel& model, QWidget* parent = nullptr);
  TradeHandicapColumn(Options options, QWidget* parent = nullptr);

  // A new order-book panel for the symbol.
  void renew(const QString& symbol);
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] TradeColumnHeader* header() const { return _header; }
  [[nodiscard]] quotes::StockRealTimeInfo* priceInfo() const { return _info; }
  [[nodiscard]] trade::TradePageHandicapContainer* panel() const;

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutParts();

  Options _options;
  QString _symbol;
  TradeColumnHeader* _header = nullptr;
  quotes::StockRealTimeInfo* _info = nullptr;
  QPointer<trade::TradePageHandicapContainer> _panel;
};

class TradeChartColumn final : public QWidget {
  Q_OBJECT

public:
  explicit TradeChartColumn(QWidget* parent = nullptr);

  void setSecurity(const QString& symbol, core::MarketType market, core::AssetTargetType targetType, bool hotKeys);
  [[nodiscard]] TradeColumnHeader* header() const { return _header; }
  [[nodiscard]] quotes::StockRealTimeInfo* priceInfo() const { return _info; }
  [[nodiscard]] kline::KLine* chart() const { return _chart; }

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutParts();

  TradeColumnHeader* _header = nullptr;
  quotes::StockRealTimeInfo* _info = nullptr;
  kline::KLine* _chart = nullptr;
};

}  // namespace qorvi::module::main
