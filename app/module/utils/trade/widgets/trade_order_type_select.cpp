#include "app/module/utils/trade/widgets/trade_order_type_select.h"

#include "app/config/statistic/custom_event.h"

namespace qorvi::module::trade {

using tables::OrderType;

TradeOrderTypeSelect::TradeOrderTypeSelect(std::vector<OrderType> orderTypes, OrderType current,
                                           std::function<void(OrderType)> onChanged, QWidget* parent)
    : EntrySelectField(parent), _orderTypes(std::move(orderTypes)), _displayed(current), _onChanged(std::move(onChanged)) {
  choiceChanged();
}

void TradeOrderTypeSelect::setOrderTypes(std::vector<OrderType> orderTypes) {
  if (orderTypes == _orderTypes) return;
  _orderTypes = std::move(orderTypes);
  if (menu()) menu()->close();
  choiceChanged();
}

void TradeOrderTypeSelect::setCurrent(OrderType current) {
  if (current == _displayed) return;
  _displayed = current;
  update();
}

QString TradeOrderTypeSelect::displayText() const { return tables::OrderTypeExtension::getDescription(_displayed, this); }

std::vector<EntrySelectMenu::Row> TradeOrderTypeSelect::menuRows() const {
  std::vector<EntrySelectMenu::Row> rows;
  for (OrderType type : _orderTypes) {
    rows.push_back({tables::OrderTypeExtension::getDescription(type, this), type == _displayed});
  }
  return rows;
}

void TradeOrderTypeSelect::chosen(int index) {
  if (index < 0 || index >= int(_orderTypes.size())) return;
  _displayed = _orderTypes[std::size_t(index)];
  if (_onChanged) _onChanged(_displayed);
}

void TradeOrderTypeSelect::recordSelection(OrderType type) {
  const std::string_view name = ::qorvi::utils::enumName(type);
  (void)config::statistic::CustomEvent::selectOrderType(QString::fromLatin1(name.data(), qsizetype(name.size()))).report();
}

}  // namespace qorvi::module::trade
