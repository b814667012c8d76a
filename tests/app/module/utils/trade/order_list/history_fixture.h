// The order history page against a simulated broker's book: the trading
// state signed in to "A1" as the order list tests have it, in a window of
// the history dialog's size, with the history requests the page sent read
// back from the simulator and what reached the error guard recorded.
#pragma once

#include "../table/order_cancel_fixture.h"
#include "app/module/utils/trade/order_list/trade_history_page.h"
#include "app/providers/trade_manager.h"
#include "clock/clock.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "simulator/trade_routes.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {

using providers::ListLoadStatus;
using providers::TradeManager;
using providers::TradeOrder;

inline const QString kHistoryPath = QString::fromLatin1(sim::kLoadOrderHisPath);

// Hong Kong's today as the broker's dates go.
inline QDate hkToday() { return clock::defaultClock().todayIn(clock::kHongKong); }

class HistorySim : public OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    ErrorGuard::instance().setReporter([this](const ErrorReport& r) { guarded.push_back(r.message()); });
    // The size of the "历史订单" dialog.
    window.resize(650, 500);
    nav->setGeometry(window.rect());
    settle(100);
  }

  void TearDown() override {
    delete page;
    settle();
    ErrorGuard::instance().clearReporter();
    OrderCancelSim::TearDown();
  }

  // A past order of `asset` ("00700.HK") at `at` ("yyyyMMddHHmmss").
  void addOrder(const QString& id, const QString& asset, const QString& name, const QString& side,
                const QString& status, const QString& at) {
    Json o = Json::object();
    o["accountId"] = "A1";
    o["orderId"] = id.toStdString();
    o["stockCode"] = asset.left(asset.lastIndexOf(u'.')).toStdString();
    o["assetCode"] = asset.toStdString();
    o["stockName"] = name.toStdString();
    o["orderSide"] = side.toStdString();
    o["orderType"] = "L";
    o["orderPrice"] = 10.5;
    o["orderQty"] = 1000.0;
    o["filledQty"] = 0.0;
    o["ccy"] = "HKD";
    o["clientOrderStatus"] = status.toStdString();
    o["orderStatus"] = status.toStdString();
    o["amendOrCancelOrder"] = "0";
    o["dateTime"] = at.toStdString();
    book->account(QStringLiteral("A1")).historyOrders.append(std::move(o));
  }
  // `count` orders of `asset`, one a day back from yesterday.
  void addOrders(int count, const QString& asset = QStringLiteral("00700.HK"), const QString& name = QStringLiteral("腾讯控股")) {
    const int base = int(book->account(QStringLiteral("A1")).historyOrders.size());
    for (int i = 0; i < count; ++i) {
      const QString at = hkToday().addDays(-1 - i).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("093012");
      addOrder(QStringLiteral("H%1").arg(base + i + 1), asset, name, i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy"),
               i % 3 ? QStringLiteral("FILLED") : QStringLiteral("PARTIALLY_FILLED"), at);
    }
  }

  TradeHistoryPage* open(TradeHistoryPage::Options options = {}) {
    page = new TradeHistoryPage(std::move(options), home);
    page->setGeometry(home->rect());
    page->show();
    loaded();
    return page;
  }
  // Waits for the page's load to end.
  void loaded() {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->loadStatus() != ListLoadStatus::loading; }, 5000));
    settle(100);
  }
  [[nodiscard]] QList<Json> historyBodies() const {
    QList<Json> out;
    for (const sim::RecordedRequest& r : sim->requests(kHistoryPath)) out.push_back(Json::parse(r.body.toStdString()));
    return out;
  }

  std::vector<QString> guarded;
  QPointer<TradeHistoryPage> page;
};

}  // namespace qorvi::module::trade::order_list
