// The order-type field of the order entry: the displayed type's name and,
// when more than one type is offered, an arrow (up while the menu is open)
// and a drop-down of the offered types in list order with the displayed one
// ticked. Choosing passes the type on and displays it.
#pragma once

#include "app/module/utils/tables/fund_trade_order_list/order_type.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::trade {

class EntrySelectMenu;

class TradeOrderTypeSelect final : public QWidget {
  Q_OBJECT

public:
  TradeOrderTypeSelect(std::vector<tables::OrderType> orderTypes, tables::OrderType current,
                       std::function<void(tables::OrderType)> onChanged, QWidget* parent = nullptr);
  ~TradeOrderTypeSelect() override;

  // The panel's later inputs: a different current type is displayed.
  void setOrderTypes(std::vector<tables::OrderType> orderTypes);
  void setCurrent(tables::OrderType current);

  [[nodiscard]] tables::OrderType displayed() const { return _displayed; }
  [[nodiscard]] const std::vector<tables::OrderType>& orderTypes() const { return _orderTypes; }
  [[nodiscard]] bool isMenuOpen() const;
  [[nodiscard]] bool hasArrow() const { return _orderTypes.size() > 1; }
  [[nodiscard]] EntrySelectMenu* menu() const { return _menu; }
  // Opens (or closes) the menu as a tap does.
  void toggleMenu();

  // The click event of a choice: page "trade", element "交易类型选择",
  // key "selectOrderType", value the type's name ("ELO").
  static void recordSelection(tables::OrderType type);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::vector<tables::OrderType> _orderTypes;
  tables::OrderType _displayed;
  std::function<void(tables::OrderType)> _onChanged;
  EntrySelectMenu* _menu = nullptr;
};

// The down or up chevron of the entry selectors, centred in `box`.
void paintSelectArrow(class QPainter& painter, const QRectF& box, bool up, const QColor& color);

}  // namespace qorvi::module::trade
