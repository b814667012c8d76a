// The keep-alive holder of one stock order table: makes its view model once
// (with the order card it sits in, if any, the kind and the initial stock
// filter), builds the page when first shown, and rebuilds it when the card
// frame's hidden amounts change (no order cell hides amounts).
#pragma once

#include "app/module/utils/tables/trade_order_list/trade_order_enums.h"
#include "app/widgets/stack/keep_alive_container.h"

#include <QString>
#include <optional>

namespace qorvi::module::tables {

class TradeOrderCard;
class TradeOrderViewModel;

class TradeOrderContainer final : public ui::KeepAliveContainer {
  Q_OBJECT

public:
  TradeOrderContainer(OrderDateType dateType, std::optional<QString> stockCode = std::nullopt, bool hotKeyEnabled = false,
                      QWidget* parent = nullptr);
  ~TradeOrderContainer() override;

  [[nodiscard]] OrderDateType dateType() const { return _dateType; }
  // Made with the page.
  [[nodiscard]] TradeOrderViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] TradeOrderCard* card() const;

  [[nodiscard]] bool hotKeyEnabled() const { return _hotKeyEnabled; }
  void setHotKeyEnabled(bool enabled);

protected:
  [[nodiscard]] QWidget* build() override;

private:
  OrderDateType _dateType;
  std::optional<QString> _stockCode;
  bool _hotKeyEnabled;
  TradeOrderViewModel* _viewModel = nullptr;
};

}  // namespace qorvi::module::tables
