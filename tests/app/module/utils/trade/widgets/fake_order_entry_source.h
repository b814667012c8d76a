// An order-entry view model in memory for the price and quantity panel: the
// market, the modified order's quantity and the side are set by the test;
// the parts it builds are labels that say what they were built for.
#pragma once

#include "app/module/utils/trade/widgets/order_entry_source.h"

#include <QLabel>
#include <QStringList>

namespace qorvi::module::trade::test {

class FakeOrderEntrySource final : public OrderEntrySource {
public:
  bool us = false;
  std::optional<double> orderQty;
  std::optional<core::TradeBuySellDirection> current;
  int clears = 0;
  std::vector<QuickAmountRequest> quickRequests;
  std::vector<std::pair<QString, QString>> descPairs;

  [[nodiscard]] bool isUsMarket() const override { return us; }
  [[nodiscard]] std::optional<double> modifiedOrderQty() const override { return orderQty; }
  [[nodiscard]] std::optional<core::TradeBuySellDirection> side() const override { return current; }
  void clearQuickAmountHighlight() override { ++clears; }

  QWidget* buildQuickAmountRow(core::TradeBuySellDirection side, QuickAmountRequest request, QWidget* parent) override {
    quickRequests.push_back(request);
    auto* row = new QLabel(side == core::TradeBuySellDirection::buy ? QStringLiteral("现金可买 1,000  最大可买 2,000")
                                                                   : QStringLiteral("1/4  1/3  1/2  全部"),
                           parent);
    row->setFixedHeight(28);
    return row;
  }
  QWidget* buildUsTradingSessionSelector(QWidget* parent) override {
    return new QLabel(QStringLiteral("盘中"), parent);
  }
  QWidget* buildAssetDescRow(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent) override {
    descPairs = pairs;
    QStringList parts;
    for (const auto& [label, value] : pairs) parts << label + QStringLiteral(" ") + value;
    return new QLabel(parts.join(QStringLiteral("    ")), parent);
  }

  void choose(core::TradeBuySellDirection side) {
    current = side;
    Q_EMIT sideChanged(side);
  }
};

}  // namespace qorvi::module::trade::test
