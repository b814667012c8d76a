// The view model of the fund order table of the current trading account:
// subscriptions and redemptions, filtered by the server (status group, side,
// fund, date range), a hundred to a page, with the row actions (quote,
// cancel, the order's broker page).
//
// Every filter change and every reload takes a new generation of the table
// base, so a page answered for older filters or for another account never
// lands; a load-more while a load is out is dropped.
//
// Cancel moves money: one flow per table from the press until its outcome is
// shown; the request is sent once, an outcome the broker did not confirm is
// shown as unknown, and the orders reload whatever came back.
#pragma once

#include "app/module/utils/tables/fund_trade_order_list/fund_order_enums.h"
#include "app/module/utils/tables/table/cancel_dialogs.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/providers/fund_manager/fund_models.h"
#include "app/providers/list_load_status.h"
#include "app/providers/trade_models/stock_select_model.h"
#include "streams/subscription.h"

#include <QColor>
#include <QDateTime>
#include <optional>
#include <vector>

namespace qorvi::module::tables {

class FundTradeOrderViewModel final : public TableBaseViewModel<providers::FundTradeOrder> {
  Q_OBJECT

public:
  inline static const QString kDetailField = QStringLiteral("fund_order_detail");

  // One row of the cancel confirmation.
  using CancelRow = CancelDialogs::Row;

  explicit FundTradeOrderViewModel(std::optional<QString> isin = std::nullopt, QObject* parent = nullptr);
  ~FundTradeOrderViewModel() override;

  // The ten columns.
  void init();

  [[nodiscard]] const std::optional<QString>& isin() const { return _isin; }
  [[nodiscard]] FundOrderFilterStatus orderStatus() const { return _orderStatus; }
  [[nodiscard]] FundOrderSide orderSide() const { return _orderSide; }
  [[nodiscard]] FundOrderHistoryDate historyDate() const { return _historyDate; }
  [[nodiscard]] const QDateTime& startDate() const { return _startDate; }
  [[nodiscard]] const QDateTime& endDate() const { return _endDate; }
  [[nodiscard]] providers::ListLoadStatus loadStatus() const { return _loadStatus; }
  [[nodiscard]] int pageNumber() const { return _pageNumber; }
  [[nodiscard]] const std::vector<providers::StockSelectModel>& stockList() const { return _stockList; }
  [[nodiscard]] bool isCancelling() const { return _cancelling; }
  // Page requests this table sent (first pages and load-mores).
  [[nodiscard]] int fetchCount() const { return _fetchCount; }

  QCoro::Task<void> fetchOrders(bool isReload = true);
  // A page of the fund state put in place and shown, as a load does.
  void showPage(std::vector<providers::FundTradeOrder> orders, providers::ListLoadStatus status, int page, bool append);
  // The next page unless the last one said there is none.
  void loadMore() override;

  [[nodiscard]] static QStringList getOrderStateList(BuildContext context);
  [[nodiscard]] static FundOrderFilterStatus getStatusByString(BuildContext context, const QString& label);
  void selectStatus(BuildContext context, const QString& label);
  [[nodiscard]] static QStringList getOrderDirection(BuildContext context);
  [[nodiscard]] static FundOrderSide getDirectByString(BuildContext context, const QString& label);
  void selectDirect(BuildContext context, const QString& label);
  // None: every fund.
  void setIsin(std::optional<QString> isin);
  void selectOrderHistoryDate(int index);
  void selectOrderHistoryDateCustom(const QDateTime& start, const QDateTime& end);

  [[nodiscard]] int listLength() const { return rowCount(); }
  using TableBaseViewModel::getItemData;
  // The order of a row; an empty order past the end.
  [[nodiscard]] providers::FundTradeOrder getItemData(int index) const;
  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] int pinColumnCount() const override { return 5; }

  void tapItem(BuildContext context, int index, const QString& field);
  void onItemTap(BuildContext context, int index) override { tapItem(context, index, QString()); }
  void onCellTap(BuildContext context, int index, int column) override {
    tapItem(context, index, column >= 0 && column < columnCount() ? columnAt(column).field : QString());
  }
  void onItemDoubleTap(BuildContext context, int index) override;
  [[nodiscard]] menu::DTMenuItem getOrderDetailMenuItem(BuildContext context, int index) const;
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(BuildContext context, int index) override;

  // The fund's quote: current security, then the home page.
  void doActionHq(BuildContext context, const providers::FundTradeOrder& order);
  // Cancel: nothing unless the status can be cancelled or while another
  // cancel of this table runs; else the confirmation, one request, the
  // outcome, the reload.
  QCoro::Task<void> doActionCd(BuildContext context, providers::FundTradeOrder order);
  [[nodiscard]] static std::vector<CancelRow> cancelRows(const providers::FundTradeOrder& order, BuildContext context);

  // Texts of a row.
  // The side code's label: purchase, redemption, else "全部订单".
  [[nodiscard]] static QString sideLabel(const QString& side, BuildContext context = nullptr);
  // The dynamic name of the ISIN, the fund name, the order's product name,
  // "--"; half-width.
  [[nodiscard]] static QString displayName(BuildContext context, const providers::FundTradeOrder& order,
                                           const QString& fundName, bool listen = true);
  // The cached fund record's localised name ("--" without one).
  [[nodiscard]] static QString cachedFundName(const QString& isin);
  [[nodiscard]] static QString getShareOrAmount(BuildContext context, const providers::FundTradeOrder& order);
  [[nodiscard]] static QString getNumString(std::optional<double> value);
  [[nodiscard]] static QString getOrderTime(const QString& text);
  [[nodiscard]] static QString currencyName(const QString& ccy, BuildContext context = nullptr);
  [[nodiscard]] static QString feePriceDesc(const providers::FundTradeOrder& order, BuildContext context = nullptr);
  [[nodiscard]] static QString feePriceRatioDesc(const providers::FundTradeOrder& order);

Q_SIGNALS:
  void cancellingChanged(bool running);

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  struct CancelGuard {
    QPointer<FundTradeOrderViewModel> vm;
    ~CancelGuard();
  };

  [[nodiscard]] std::vector<Column> createColumns();
  void applyPage(std::vector<providers::FundTradeOrder> orders, providers::ListLoadStatus status, int page, bool append);
  void initStockList();
  // Clears the rows and loads the first page for the new filters.
  void restart();
  // Notifications of the states come in bursts: one reload per turn.
  void scheduleReload();
  [[nodiscard]] QDateTime now() const;

  std::optional<QString> _isin;
  FundOrderFilterStatus _orderStatus = FundOrderFilterStatus::all;
  FundOrderSide _orderSide = FundOrderSide::all;
  FundOrderHistoryDate _historyDate = FundOrderHistoryDate::all;
  QDateTime _startDate;
  QDateTime _endDate;
  providers::ListLoadStatus _loadStatus = providers::ListLoadStatus::idle;
  int _pageNumber = 1;
  int _fetchCount = 0;
  bool _reloadQueued = false;
  bool _cancelling = false;
  std::vector<providers::StockSelectModel> _stockList;
  streams::Subscription _fundEvents;
};

}  // namespace qorvi::module::tables
