// The view model of one stock order table of the current trading account:
// today's orders or the history. It filters by status, side and stock on
// copies of the trading state's lists, picks the history's date range, and
// runs the row actions: detail, modify (handed to the modify windows) and
// cancel.
//
// Loads go through the table base, so a reload takes a new generation and
// a page of an older range never lands in a newer one; a load-more while a
// load is out is dropped. The history keeps the rows of its own loads: two
// history tables of one window never show each other's range.
//
// Cancel moves money: one flow per table at a time, from the press until its
// outcome is shown; the request is sent once and never again, an outcome the
// broker did not confirm is shown as unknown, and today's orders reload.
#pragma once

#include "app/module/utils/tables/table/cancel_dialogs.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/module/utils/tables/trade_order_list/trade_order_enums.h"
#include "app/providers/trade_models/stock_select_model.h"
#include "app/providers/trade_models/trade_items.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::controller {
class Action;
}

namespace qorvi::module {
class OrderTableCardHost;
}

namespace qorvi::module::tables {

class TradeOrderViewModel final : public TableBaseViewModel<providers::TradeOrder> {
  Q_OBJECT

public:
  inline static const QString kModifyOrderAction = QStringLiteral("trade_order_list/modify_order");
  inline static const QString kFastTradeModifyAction = QStringLiteral("fast_trade/modify_order");

  // The modify windows, installed by the composition root (the detail
  // windows open through MenuUtil's). Unset: the press is logged and
  // nothing opens.
  struct Openers {
    // The modify window ("trade_modify", or "trade_gery_modify" when `grey`)
    // for the order; an open one gets the order's id and comes to the front.
    std::function<void(const QString& stockCode, const providers::TradeOrder& order, bool grey)> modify;
  };
  static void setOpeners(Openers openers);
  [[nodiscard]] static const Openers& openers();

  // One row of the cancel confirmation.
  using CancelRow = CancelDialogs::Row;

  TradeOrderViewModel(OrderTableCardHost* card, OrderDateType dateType, std::optional<QString> stockFilter = std::nullopt,
                      QObject* parent = nullptr);
  ~TradeOrderViewModel() override;

  // The column set of the kind.
  void init();

  [[nodiscard]] OrderDateType dateType() const { return _dateType; }
  [[nodiscard]] OrderTableCardHost* cardHost() const { return _card; }
  [[nodiscard]] const std::optional<QString>& stockFilter() const { return _stockFilter; }
  [[nodiscard]] OrderFilterStatus statusFilter() const { return _statusFilter; }
  [[nodiscard]] OrderDirect directFilter() const { return _directFilter; }
  [[nodiscard]] OrderHistoryDate dateItem() const { return _dateItem; }
  [[nodiscard]] const QDateTime& startDate() const { return _startDate; }
  [[nodiscard]] const QDateTime& endDate() const { return _endDate; }
  [[nodiscard]] const std::vector<providers::StockSelectModel>& stockList() const { return _stockList; }
  // The rows of this table's own history loads.
  [[nodiscard]] const std::vector<providers::TradeOrder>& historyRows() const { return _historyRows; }
  // Loads started by this table (first pages and load-mores).
  [[nodiscard]] int fetchCount() const { return _fetchCount; }
  [[nodiscard]] bool isCancelling() const { return _cancelling; }

  QCoro::Task<void> fetchOrders(bool isReload = true);
  void fetchStocks();
  void filterOrder();
  void setSymbolId(std::optional<QString> stockCode);

  [[nodiscard]] static QStringList getOrderStateList(BuildContext context);
  [[nodiscard]] static OrderFilterStatus getStatusByString(BuildContext context, const QString& label);
  void selectStatus(BuildContext context, const QString& label);
  [[nodiscard]] static QStringList getOrderDirection(BuildContext context);
  [[nodiscard]] static OrderDirect getDirectByString(BuildContext context, const QString& label);
  void selectDirect(BuildContext context, const QString& label);
  void selectOrderHistoryDate(int index);
  void selectOrderHistoryDateCustom(const QDateTime& start, const QDateTime& end);

  // The filters on a list, in its order (the stock filter ignores case).
  [[nodiscard]] static std::vector<providers::TradeOrder> filtered(const std::vector<providers::TradeOrder>& source,
                                                                   const std::optional<QString>& stockFilter,
                                                                   OrderFilterStatus status, OrderDirect direct);
  // The empty entry, then one entry per distinct (code, name), first come first.
  [[nodiscard]] static std::vector<providers::StockSelectModel> stockChoices(
      const std::vector<providers::StockSelectModel>& entries);

  [[nodiscard]] QString getItemSymbol(int row) const override;
  // A push repaints the row only when what the row shows of quotes (the
  // name and the last price) changed.
  void onRowQuoteChanged(int row) override;
  void tapItem(BuildContext context, int index, const QString& columnKey);
  void onItemTap(BuildContext context, int index) override { tapItem(context, index, QString()); }
  void onCellTap(BuildContext context, int index, int column) override {
    tapItem(context, index, column >= 0 && column < columnCount() ? columnAt(column).field : QString());
  }
  void onItemDoubleTap(BuildContext context, int index) override;
  [[nodiscard]] std::optional<menu::DTMenuItem> getOrderDetailMenuItem(BuildContext context, int index);
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(BuildContext context, int index) override;
  [[nodiscard]] int pinColumnCount() const override { return _dateType == OrderDateType::today ? 10 : 8; }

  // Modify: the fast-trade window this table sits in takes the order, else
  // the modify window opens.
  void doActionGd(BuildContext context, const providers::TradeOrder& order);
  // Cancel: the confirmation, one request, the outcome, the reload. Nothing
  // while another cancel of this table runs.
  QCoro::Task<void> doActionCd(BuildContext context, providers::TradeOrder order);
  [[nodiscard]] static std::vector<CancelRow> cancelRows(const providers::TradeOrder& order, BuildContext context);

  QCoro::Task<void> checkAndExportOrders(BuildContext context);
  [[nodiscard]] static QString exportFileName(OrderDateType type, const QDate& day);

  // The modify windows ask back for an order by id.
  void answerModifyOrder(const QString& orderId);

Q_SIGNALS:
  // A cancel flow started or ended.
  void cancellingChanged(bool running);

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  // Ends the running cancel flow when the flow's frame goes.
  struct CancelGuard {
    QPointer<TradeOrderViewModel> vm;
    ~CancelGuard();
  };

  [[nodiscard]] std::vector<Column> todayColumns();
  [[nodiscard]] std::vector<Column> historyColumns();
  void fetchQuotes();
  void registerModifyAction();
  [[nodiscard]] QDateTime now() const;

  OrderTableCardHost* _card = nullptr;
  OrderDateType _dateType;
  std::optional<QString> _stockFilter;
  OrderFilterStatus _statusFilter = OrderFilterStatus::all;
  OrderDirect _directFilter = OrderDirect::all;
  OrderHistoryDate _dateItem = OrderHistoryDate::all;
  QDateTime _startDate;
  QDateTime _endDate;
  std::vector<providers::StockSelectModel> _stockList;
  std::vector<providers::TradeOrder> _historyRows;
  int _historyPage = 0;
  int _fetchCount = 0;
  // By order number: the quote-driven texts the row was last repainted with.
  QHash<QString, QString> _quoteShown;
  bool _cancelling = false;
  std::shared_ptr<controller::Action> _modifyAction;
};

}  // namespace qorvi::module::tables
