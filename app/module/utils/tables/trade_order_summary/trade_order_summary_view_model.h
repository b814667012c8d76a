// Today's deals summary of the current trading account: one row per security
// and side, narrowed to one side and one code. Every account change and the
// refresh button reload it; the newest load wins (an older answer is
// dropped), so the code choices never list a code twice.
#pragma once

#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/module/utils/tables/trade_order_summary/order_summary_model.h"
#include "app/providers/trade_models/stock_select_model.h"

#include <vector>

namespace qorvi::module::tables {

class TradeOrderSummaryViewModel final : public TableBaseViewModel<OrderSummaryModel> {
  Q_OBJECT

public:
  inline static const QString kPath = QStringLiteral("/account/loadDealsSummary/v1");

  explicit TradeOrderSummaryViewModel(QObject* parent = nullptr);

  // The six columns.
  void init();
  QCoro::Task<void> fetchData();
  void filterData();
  // The same code again clears the filter.
  void selectFilterCode(const QString& code);
  // By the side's name; anything else is all.
  void selectDirection(const QString& name);

  [[nodiscard]] SummaryDirection direction() const { return _direction; }
  [[nodiscard]] int directionIndex() const { return utils::enumIndex(_direction); }
  [[nodiscard]] const QString& filterCode() const { return _filterCode; }
  [[nodiscard]] const std::vector<OrderSummaryModel>& allData() const { return _allData; }
  [[nodiscard]] const std::vector<providers::StockSelectModel>& stockSelectList() const { return _stockSelectList; }
  // Loads that reached the broker.
  [[nodiscard]] int requestCount() const { return _requests; }

  [[nodiscard]] QString getItemSymbol(int row) const override;
  void tapItem(BuildContext context, int index);
  void onItemTap(BuildContext context, int index) override { tapItem(context, index); }
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(BuildContext context, int index) override;
  [[nodiscard]] int pinColumnCount() const override { return 0; }

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest) override { co_return std::nullopt; }

private:
  SummaryDirection _direction = SummaryDirection::all;
  QString _filterCode;
  std::vector<OrderSummaryModel> _allData;
  std::vector<providers::StockSelectModel> _stockSelectList{providers::StockSelectModel{}};
  int _requests = 0;
};

}  // namespace qorvi::module::tables
