// The side bar's trade page: the watchlist on the left; on the right the
// trading area (the order-entry column, the order-book column and the chart
// of the current security, or a fund's trade page) over the positions and
// orders of the trading account.
//
// The order-entry column and the order book show the current security when
// it can be traded, else the default trade security; the chart always shows
// the current security. Every change of the current security builds a new
// order-book panel; the order-entry panel and the chart take the new symbol.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qorvi::webview {
class DesktopWebView;
}
namespace qorvi::module::watchlist {
class SelfStockPageDefault;
}
namespace qorvi::module::tables {
class TradeOrderPosition;
}
namespace qorvi::module::kline {
class KLine;
}
namespace qorvi::module::quotes {
class StockRealTimeInfo;
}

namespace qorvi::module::trade {
class TradeActionContainer;
class TradeAssetsContainer;
class TradePageHandicapContainer;
class TradePageViewModel;
}  // namespace qorvi::module::trade

namespace qorvi::module::main {

class TradeChartColumn;
class TradeHandicapColumn;

class TradePage final : public QWidget {
  Q_OBJECT

public:
  explicit TradePage(trade::TradePageViewModel& model, QWidget* parent = nullptr);
  ~TradePage() override;

  void rebuild();
  // The page's visibility: the order panel's and the chart's hot keys act only while it shows.
  void setPageVisible(bool visible);
  [[nodiscard]] bool pageVisible() const { return _visible; }

  // The security the order entry and the order book show.
  [[nodiscard]] static QString tradeSymbol();

  [[nodiscard]] watchlist::SelfStockPageDefault* watchlist() const { return _watchlist; }
  [[nodiscard]] QWidget* tradingArea() const { return _area; }
  // The trading row; hidden while a fund's page shows.
  [[nodiscard]] QWidget* tradingRow() const { return _row; }
  [[nodiscard]] webview::DesktopWebView* fundPage() const;
  [[nodiscard]] trade::TradeAssetsContainer* assets() const { return _assets; }
  [[nodiscard]] trade::TradeActionContainer* orderEntry() const { return _order; }
  [[nodiscard]] TradeHandicapColumn* handicapColumn() const { return _handicap; }
  [[nodiscard]] trade::TradePageHandicapContainer* handicap() const;
  [[nodiscard]] TradeChartColumn* chartColumn() const { return _chart; }
  [[nodiscard]] tables::TradeOrderPosition* ordersAndPositions() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void followCurrentStock();
  void showChart();
  void layoutArea();
  [[nodiscard]] int tradingAreaHeight() const;

  trade::TradePageViewModel& _model;
  bool _visible = false;
  bool _usArea = false;
  watchlist::SelfStockPageDefault* _watchlist = nullptr;
  QWidget* _right = nullptr;
  QWidget* _area = nullptr;
  QWidget* _row = nullptr;
  QWidget* _orderColumn = nullptr;
  QPointer<webview::DesktopWebView> _fund;
  trade::TradeAssetsContainer* _assets = nullptr;
  trade::TradeActionContainer* _order = nullptr;
  TradeHandicapColumn* _handicap = nullptr;
  TradeChartColumn* _chart = nullptr;
  QWidget* _below = nullptr;
  QPointer<tables::TradeOrderPosition> _positions;
  QString _shownSymbol;
};

}  // namespace qorvi::module::main
