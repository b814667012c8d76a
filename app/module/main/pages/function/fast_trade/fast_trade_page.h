// The fast-trade window's page: the order column (asset summary and order
// panel), the mini order book of the security, and the account's positions
// and orders. The two columns are made anew for each new security, or when
// its tradability changes.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class FocusScopeArea;
}
namespace qorvi::module::function {
class FastTradeViewModel;
}
namespace qorvi::module::trade {
class TradeActionContainer;
class TradeActionController;
class TradeAssetsContainer;
class TradePageHandicapContainer;
}  // namespace qorvi::module::trade
namespace qorvi::module::tables {
class TradeOrderPosition;
}
namespace qorvi::module {
class CommonCardContainer;
}
namespace qorvi::module::main {

class TradeColumnHeader;
class TradeHandicapColumn;

class FastTradePage final : public QWidget {
  Q_OBJECT

public:
  FastTradePage(function::FastTradeViewModel& model, trade::TradeActionController& controller,
                QWidget* parent = nullptr);
  ~FastTradePage() override;

  [[nodiscard]] trade::TradeActionContainer* orderPanel() const;
  [[nodiscard]] TradeHandicapColumn* handicapColumn() const { return _handicap; }
  [[nodiscard]] trade::TradePageHandicapContainer* handicap() const;
  [[nodiscard]] tables::TradeOrderPosition* ordersAndPositions() const;
  [[nodiscard]] TradeColumnHeader* orderHeader() const { return _orderHeader; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow();
  void rebuildSecurity();
  void layoutColumns();

  function::FastTradeViewModel& _model;
  trade::TradeActionController& _controller;
  QWidget* _orderBody = nullptr;
  ui::FocusScopeArea* _orderColumn = nullptr;
  TradeColumnHeader* _orderHeader = nullptr;
  trade::TradeAssetsContainer* _assets = nullptr;
  QPointer<trade::TradeActionContainer> _order;
  TradeHandicapColumn* _handicap = nullptr;
  CommonCardContainer* _below = nullptr;
  QPointer<tables::TradeOrderPosition> _positions;
  QString _shownSymbol;
  bool _shownCanTrade = true;
  bool _built = false;
};

}  // namespace qorvi::module::main
