// The order lists of the older trade module: 5,000 past orders over 40
// securities filtered by side, status group and security together with the
// security panel's distinct sorted codes (≤ 10 ms); one status test against
// a group (≤ 100 ns, no allocation); the big table's rows for the filtered
// list (≤ 10 ms) and one scroll frame of it (≤ 2 ms); today's order list
// rebuilt on a trading-state notification with 1,000 orders (≤ 5 ms, no
// quote request).
#include "allocation_counter.h"

#include "app/module/utils/trade/order_list/order_filter_rules.h"
#include "app/module/utils/trade/order_list/order_list_cell.h"
#include "app/module/utils/trade/order_list/stock_filter.h"
#include "app/module/utils/trade/order_list/trade_order_list_page.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/table/grid_view.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::trade::order_list::OrderCellLine;
using module::trade::order_list::OrderFilters;
using module::trade::order_list::OrderListCell;
using module::trade::order_list::StockFilter;
using module::trade::order_list::StockItem;
using module::trade::order_list::TradeOrderListPage;
using providers::TradeOrder;

const char* const kStatuses[] = {"FILLED",        "PARTIALLY_FILLED", "CANCEL",     "REJECT_NEW",
                                 "UNDER_LISTING", "APPROVAL_REQUIRED", "REJECT",    "PARTIALLY_FILLED_CANCEL",
                                 "IN_PROCESSING", "ORDER_CANCELED"};

std::vector<TradeOrder> orders(int count, int securities) {
  std::vector<TradeOrder> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    TradeOrder o;
    const QString code = QStringLiteral("%1").arg(i % securities + 1, 5, 10, QLatin1Char('0'));
    o.stockCode = code;
    o.assetCode = code + QStringLiteral(".HK");
    o.stockName = QStringLiteral("股票%1").arg(i % securities);
    o.orderId = QStringLiteral("H%1").arg(i);
    o.orderSide = i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy");
    o.orderType = QStringLiteral("L");
    o.clientOrderStatus = QString::fromLatin1(kStatuses[i % 10]);
    o.orderPrice = 10 + (i % 100) * 0.01;
    o.orderQty = 1000;
    o.filledQty = (i % 3) * 200;
    o.ccy = QStringLiteral("HKD");
    o.amendOrCancelOrder = i % 4 ? QStringLiteral("0") : QStringLiteral("1");
    o.dateTime = QStringLiteral("20240115093012");
    out.push_back(std::move(o));
  }
  return out;
}

void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

void BM_FilterListAndStockCodes(benchmark::State& state) {
  const std::vector<TradeOrder> list = orders(5000, 40);
  const OrderFilters filters{.direction = QStringLiteral("Sell"),
                             .status = module::trade::order_list::OrderFilterStatus::kCanceled,
                             .stockItem = StockItem{QStringLiteral("00007.HK")}};
  for (auto _ : state) {
    std::vector<TradeOrder> shown = filters.filterList(list);
    std::vector<StockItem> items = StockFilter::itemsOf(list);
    benchmark::DoNotOptimize(shown.data());
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_FilterListAndStockCodes)->Unit(benchmark::kMillisecond);

// The baseline: the same list copied whole.
void BM_CopyOnly(benchmark::State& state) {
  const std::vector<TradeOrder> list = orders(5000, 40);
  for (auto _ : state) {
    std::vector<TradeOrder> copy = list;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond);

void BM_IsMatchOrderStatus(benchmark::State& state) {
  using module::trade::order_list::StatusGroup;
  const std::optional<QString> codes[] = {QStringLiteral("MARKET_CLOSE_CANCEL"), QStringLiteral("filled"),
                                          QStringLiteral("PARTIALLY_FILLED_CANCEL"), QStringLiteral("REJECT_NEW")};
  const StatusGroup groups[] = {StatusGroup::canceled, StatusGroup::preFinish, StatusGroup::preSubmit,
                                StatusGroup::finished};
  std::size_t i = 0;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    const std::optional<QString>& code = codes[i & 3];
    benchmark::DoNotOptimize(module::trade::order_list::isMatchOrderStatus(
        groups[(i >> 2) & 3], code ? std::optional<QStringView>(*code) : std::nullopt));
    ++i;
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IsMatchOrderStatus);

// A table of the order lists' kind: four columns of two-line cells.
std::vector<big_table::TableColumn> columns() {
  std::vector<big_table::TableColumn> out;
  for (int c = 0; c < 4; ++c) {
    out.push_back({.key = QStringLiteral("raw"),
                   .title = QStringLiteral("列%1").arg(c),
                   .width = c == 1 ? 100.0 : 80.0,
                   .cellBuilder = [c](const QVariant& value, const QVariantMap&, const QString&) {
                     const auto* o = static_cast<const TradeOrder*>(value.constData());
                     return table::GridCell::ofElement(std::make_shared<const OrderListCell>(
                         OrderCellLine{.text = c == 1 ? o->stockName.value_or(QString()) : QString::number(*o->orderPrice),
                                       .color = Qt::black},
                         OrderCellLine{.text = o->dateTime.value_or(QString()), .color = Qt::gray, .pixelSize = 11,
                                       .minPixelSize = 11},
                         c < 2 ? Qt::AlignLeft : Qt::AlignRight, QMarginsF()));
                   }});
  }
  return out;
}

std::vector<QVariantMap> rowsOf(const std::vector<TradeOrder>& list) {
  std::vector<QVariantMap> rows;
  rows.reserve(list.size());
  for (const TradeOrder& o : list) rows.push_back(QVariantMap{{QStringLiteral("raw"), QVariant::fromValue(o)}});
  return rows;
}

void BM_TableRows(benchmark::State& state) {
  const std::vector<TradeOrder> list = orders(5000, 40);
  big_table::BigTable2 table({.rowHeight = 65, .columns = columns()});
  table.resize(650, 456);
  for (auto _ : state) {
    table.setOptions({.data = rowsOf(list), .rowHeight = 65, .columns = columns(), .rowBottomLine = true});
    benchmark::DoNotOptimize(&table);
  }
}
BENCHMARK(BM_TableRows)->Unit(benchmark::kMillisecond);

void BM_ScrollFrame(benchmark::State& state) {
  const std::vector<TradeOrder> list = orders(5000, 40);
  big_table::BigTable2 table({.data = rowsOf(list), .rowHeight = 65, .columns = columns(), .rowBottomLine = true});
  table.resize(650, 456);
  table.show();
  settle();
  table::GridView* view = table.view();
  QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  view->viewport()->render(&frame);
  int offset = 0;
  for (auto _ : state) {
    offset = (offset + 13) % 200000;
    view->setVerticalOffset(offset);
    view->viewport()->render(&frame);
  }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

void signIn(std::vector<TradeOrder> today) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = QStringLiteral("B1");
  a->lastLoginTime = QDateTime::currentDateTime();
  a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
  providers::AccountManager::shared().updateAccountList({a});
  providers::AccountManager::shared().updateCurrentAccount(a);
  providers::TradeInfo info = providers::TradeInfo::newEmpty();
  info.orderList = std::move(today);
  providers::TradeManager::shared()._setTradeInfoByAccountNo(QStringLiteral("B1"), core::CurrencyType::HKD,
                                                             std::move(info));
}

void BM_OrderListRebuildOnNotification(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  signIn(orders(1000, 60));
  TradeOrderListPage page;
  page.resize(650, 456);
  page.show();
  settle();
  page.tapRow(3);
  settle();
  const int before = page.quoteRequestCount();
  for (auto _ : state) {
    providers::TradeManager::shared().notifyListeners();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["quoteRequests"] = static_cast<double>(page.quoteRequestCount() - before);
  state.counters["rows"] = static_cast<double>(page.table()->options().data.size());
}
BENCHMARK(BM_OrderListRebuildOnNotification)->Unit(benchmark::kMillisecond);

}  // namespace
