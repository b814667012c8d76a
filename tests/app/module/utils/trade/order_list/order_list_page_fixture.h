// Today's order list page over the simulated broker's demo book, signed in,
// in a window of its own; helpers to read its rows and drive its filters.
#pragma once

#include "../table/order_cancel_fixture.h"

#include "app/module/utils/trade/order_list/order_list_cell.h"
#include "app/module/utils/trade/order_list/status_filter.h"
#include "app/module/utils/trade/order_list/trade_order_list_page.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "simulator/demo_order_seed.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {

using providers::ListLoadStatus;

class OrderListPageSim : public OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    sim::seedDemoOrders(*book, QStringLiteral("A1"), qorvi::test::now().toLocalTime());
  }

  // Today's orders of the book and the page over them, as the dialog shows it.
  TradeOrderListPage* showPage() {
    auto* page = new TradeOrderListPage(home);
    page->setGeometry(0, 0, 650, 456);
    page->show();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return page->loadStatus() == ListLoadStatus::noMore; }, 5000));
    settle(200);
    return page;
  }

  Json& addOrder(const QString& id, const QString& asset, const QString& side, const QString& status,
                 const QString& type = QStringLiteral("L"), double price = 10.5) {
    Json o = book->account("A1").todayOrders.first();
    o["orderId"] = id.toStdString();
    o["stockCode"] = asset.left(asset.lastIndexOf(u'.')).toStdString();
    o["assetCode"] = asset.toStdString();
    o["orderSide"] = side.toStdString();
    o["clientOrderStatus"] = status.toStdString();
    o["orderType"] = type.toStdString();
    o["orderPrice"] = price;
    o["amendOrCancelOrder"] = "1";
    book->account("A1").todayOrders.append(o);
    return book->account("A1").todayOrders.last();
  }

  static QStringList shownIds(TradeOrderListPage* page) {
    QStringList ids;
    for (const QVariantMap& row : page->table()->options().data) {
      ids << row.value(QStringLiteral("raw")).value<TradeOrder>().orderId.value_or(QString());
    }
    return ids;
  }

  static int rowOf(TradeOrderListPage* page, const QString& orderId) {
    return static_cast<int>(shownIds(page).indexOf(orderId));
  }

  // The first and second line of column `column` of the row of `orderId`.
  static std::pair<QString, QString> cellLines(TradeOrderListPage* page, const QString& orderId, int column) {
    const auto& options = page->table()->options();
    const QVariantMap& row = options.data[static_cast<std::size_t>(rowOf(page, orderId))];
    const big_table::TableColumn& col = options.columns[static_cast<std::size_t>(column)];
    const table::GridCell cell = col.cellBuilder(row.value(col.key), row, col.key);
    const auto* element = dynamic_cast<const OrderListCell*>(cell.element.get());
    if (!element) return {};
    return {element->first().text, element->second() ? element->second()->text : QString()};
  }

  void chooseStatus(TradeOrderListPage* page, int direction, int status) {
    page->tapFilterItem(0);
    StatusFilter* panel = page->statusFilter();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->directionGroup(), Qt::LeftButton, {},
                      panel->directionGroup()->labelRect(direction).center().toPoint());
    QTest::mouseClick(panel->statusGroup(), Qt::LeftButton, {}, panel->statusGroup()->labelRect(status).center().toPoint());
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    settle(50);
  }

  [[nodiscard]] int quoteHits() const {
    return sim->hits(sim::Service::quoteHk) + sim->hits(sim::Service::quoteUs) + sim->hits(sim::Service::quoteHs);
  }
};

}  // namespace qorvi::module::trade::order_list
