// The order-type field of the order entry: the displayed type's name and,
// when more than one type is offered, the drop-down of the offered types in
// list order with the displayed one ticked. Choosing passes the type on and
// displays it.
#pragma once

#include "app/module/utils/tables/fund_trade_order_list/order_type.h"
#include "app/module/utils/trade/widgets/entry_select_field.h"

#include <functional>
#include <vector>

namespace qorvi::module::trade {

class TradeOrderTypeSelect final : public EntrySelectField {
  Q_OBJECT

public:
  TradeOrderTypeSelect(std::vector<tables::OrderType> orderTypes, tables::OrderType current,
                       std::function<void(tables::OrderType)> onChanged, QWidget* parent = nullptr);

  // The panel's later inputs: a different current type is displayed.
  void setOrderTypes(std::vector<tables::OrderType> orderTypes);
  void setCurrent(tables::OrderType current);

  [[nodiscard]] tables::OrderType displayed() const { return _displayed; }
  [[nodiscard]] const std::vector<tables::OrderType>& orderTypes() const { return _orderTypes; }
  [[nodiscard]] bool hasArrow() const { return opens(); }

  // The click event of a choice: page "trade", element "交易类型选择",
  // key "selectOrderType", value the type's name ("ELO").
  static void recordSelection(tables::OrderType type);

protected:
  [[nodiscard]] QString displayText() const override;
  [[nodiscard]] bool opens() const override { return _orderTypes.size() > 1; }
  [[nodiscard]] std::vector<EntrySelectMenu::Row> menuRows() const override;
  void chosen(int index) override;

private:
  std::vector<tables::OrderType> _orderTypes;
  tables::OrderType _displayed;
  std::function<void(tables::OrderType)> _onChanged;
};

}  // namespace qorvi::module::trade
