// The order history page against a simulated broker's book: the trading
// state signed in to "A1", a window with a navigator the page sits on, and
// the history requests the page sent, read back from the simulator.
#pragma once

#include "../../broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"
#include "app/module/utils/trade/order_list/trade_history_page.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/request_header_host.h"
#include "async/blocking_wait.h"
#include "clock/clock.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {

using providers::AccountManager;
using providers::ListLoadStatus;
using providers::TradeManager;
using providers::TradeOrder;
using providers::UserManager;

inline const QString kHistoryPath = QString::fromLatin1(sim::kLoadOrderHisPath);

// Hong Kong's today as the broker's dates go.
inline QDate hkToday() { return clock::defaultClock().todayIn(clock::kHongKong); }

class HistorySim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(QStringLiteral("86-13800000001"), QStringLiteral("u1"), 1001, {"A1"});
    book = std::make_unique<sim::TradeBook>();
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 100000);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(UserManager::shared().login(QStringLiteral("86-13800000001"),
                                                                sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    ASSERT_TRUE(
        async::blockingWait(AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1"))).isSuccess());
    settle();
    ErrorGuard::instance().setReporter([this](const ErrorReport& r) { guarded.push_back(r.message()); });
    window.resize(650, 500);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      return home;
    }, navigator::TransitionType::none));
    window.show();
    settle(100);
  }

  void TearDown() override {
    delete page;
    settle();
    ErrorGuard::instance().clearReporter();
    TradeManager::shared().resetForTesting();
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
  std::vector<QString> guarded;
  navigator::NavigatorKey navKey;
  QWidget window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;
  QPointer<TradeHistoryPage> page;
};

}  // namespace qorvi::module::trade::order_list
