// The view model of the fund position table: the current trading account's
// fund holdings as the fund state reports them, under a fund-type tab and a
// fund filter, sorted locally.
//
// Every rebuild (a notification of the account or trading state, a fund
// trade event, a tab, a fund choice, a refresh) is one load of the table base
// with its own generation: a slow asset or name load of an older rebuild
// never replaces the rows of a newer one.
#pragma once

#include "app/module/utils/tables/fund_trade_position_list/fund_position_texts.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/providers/fund_manager/fund_models.h"
#include "app/providers/trade_models/stock_select_model.h"
#include "streams/subscription.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::module::tables {

class FundTradePositionViewModel final : public TableBaseViewModel<providers::FundTradePosition> {
  Q_OBJECT

public:
  inline static const QString kDefaultSortField = QStringLiteral("mktValueRatio");

  explicit FundTradePositionViewModel(std::optional<QString> stockCode = std::nullopt, QObject* parent = nullptr);
  ~FundTradePositionViewModel() override;

  // The thirteen columns.
  void init();

  [[nodiscard]] FundTabBarType tabType() const { return _tabType; }
  // Rows after the tab and fund filters, before sorting.
  [[nodiscard]] const std::vector<providers::FundTradePosition>& positions() const { return _positions; }
  [[nodiscard]] const std::vector<providers::StockSelectModel>& stockList() const { return _stockList; }
  [[nodiscard]] const std::optional<QString>& stockCode() const { return _stockCode; }
  [[nodiscard]] bool isPrivateMode() const { return _isPrivateMode; }
  void setPrivateMode(bool on);
  // Rebuilds this table started.
  [[nodiscard]] int updateCount() const { return _updateCount; }

  QCoro::Task<void> refreshPosition();

  [[nodiscard]] static QStringList getPositionTypes(BuildContext context);
  [[nodiscard]] static FundTabBarType getCurrentTypeByString(BuildContext context, const QString& label);
  void selectType(BuildContext context, const QString& label);
  void setSymbolId(std::optional<QString> isin);

  // The holdings a tab keeps, in ISIN order (numbers before letters).
  [[nodiscard]] static std::vector<providers::FundTradePosition> ofTab(std::vector<providers::FundTradePosition> holdings,
                                                                      FundTabBarType tab);

  QCoro::Task<void> sort(QString field) override;
  [[nodiscard]] QString getItemSymbol(int row) const override;
  void onItemTap(BuildContext context, int index) override;
  void onItemDoubleTap(BuildContext context, int index) override;
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(BuildContext context, int index) override;
  [[nodiscard]] int pinColumnCount() const override { return 2; }

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  void initStockList();
  void sortData();
  void scheduleUpdate();

  FundTabBarType _tabType = FundTabBarType::all;
  std::vector<providers::FundTradePosition> _positions;
  std::vector<providers::StockSelectModel> _stockList;
  std::optional<QString> _stockCode;
  bool _isPrivateMode = false;
  bool _updateQueued = false;
  int _updateCount = 0;
  streams::Subscription _fundEvents;
};

}  // namespace qorvi::module::tables
