// The two order-detail windows as real sub-window processes of this (main)
// engine, which is signed in against the simulated broker: the windows load
// through the main window's group, take the next order in the same window,
// and stand side by side, one of each kind.
#include "../../trade/table/order_cancel_fixture.h"
#include "app/core/window/main_window_method_group.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"
#include "app/quote/cache/cache_manager.h"
#include "main_engine_fixture.h"
#include "simulator/demo_order_seed.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class OrderDetailWindows : public trade::OrderCancelSim {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_ORDER_DETAIL_PROBE_LIBRARY)).toUtf8());
    window::wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
    registerOrderDetailWindows();
    TradeOrderDetailMethodGroup::registerInMainWindow();
    // The quote the windows ask of the main group, as the running main window answers it.
    window::MainWindowMethodGroup::registerMethod(QStringLiteral("quoteModel"), [](qint64, Json data) -> QCoro::Task<Json> {
      co_return quote::CacheManager::shared().getQuoteModel(QString::fromStdString(data.is_string() ? data.get<std::string>() : std::string()))->toJson();
    });
  }
  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    sim::seedDemoOrders(*book, QStringLiteral("A1"), clock.nowUtc());
  }

  static std::optional<qint64> windowOf(const QString& kind) { return await(WindowManager::instance().windowIdFor(kind)); }
  static Json probe(qint64 id, Json data = Json::object()) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("order_detail_probe"), QStringLiteral("common"), std::move(data)}, id));
    } catch (const std::exception&) {
      return Json::object();
    }
  }
  // Waits until the window of `kind` reports `orderNo` (loaded, for today's).
  Json shown(const QString& kind, const std::string& orderNo) {
    Json state;
    qorvi::test::waitUntil([&] {
      const std::optional<qint64> id = windowOf(kind);
      if (!id) return false;
      state = probe(*id);
      return state.value("orderNo", std::string()) == orderNo &&
             (kind != OrderDetailWindowInfo::kType || state.value("status", std::string()) == "success");
    }, kStartTimeoutMs);
    return state;
  }
};

TEST_F(OrderDetailWindows, TodaysWindowLoadsThroughTheMainWindowAndTakesTheNextOrder) {
  await(OrderDetailManagerWindow::show(QStringLiteral("D0003")));
  Json state = shown(OrderDetailWindowInfo::kType, "D0003");
  ASSERT_EQ(state.value("status", std::string()), "success") << state.dump();
  EXPECT_EQ(state["rows"]["订单号"], "D0003");
  EXPECT_EQ(state["rows"]["名称代码"], "汇丰控股 00005");
  ASSERT_EQ(state["deals"].size(), 2u);
  EXPECT_EQ(state["deals"][1]["corrBroker"], "8888");
  EXPECT_EQ(state["frame"]["minWidth"], 420);
  EXPECT_EQ(state["frame"]["minHeight"], 776);
  const qint64 first = *windowOf(OrderDetailWindowInfo::kType);
  // The window hears a placeholder, never the account's token.
  EXPECT_EQ(probe(first, Json{{"action", "session"}})["session"], "•");

  // Another order goes to the same window.
  await(OrderDetailManagerWindow::show(QStringLiteral("D0001")));
  state = shown(OrderDetailWindowInfo::kType, "D0001");
  EXPECT_EQ(*windowOf(OrderDetailWindowInfo::kType), first);
  EXPECT_EQ(state["rows"]["订单号"], "D0001");
  EXPECT_TRUE(state["deals"].empty());

  // A past order opens a window of its own kind beside it.
  const Json past = book->account(QStringLiteral("A1")).historyOrders.at(4);
  await(HistoryOrderDetailManagerWindow::show(past));
  state = shown(HistoryOrderDetailWindowInfo::kType, past["orderId"].get<std::string>());
  EXPECT_EQ(state["rows"]["订单号"], past["orderId"]);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 2);
  const Json next = book->account(QStringLiteral("A1")).historyOrders.at(7);
  const qint64 history = *windowOf(HistoryOrderDetailWindowInfo::kType);
  await(HistoryOrderDetailManagerWindow::show(next));
  state = shown(HistoryOrderDetailWindowInfo::kType, next["orderId"].get<std::string>());
  EXPECT_EQ(*windowOf(HistoryOrderDetailWindowInfo::kType), history);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 2);
}

}  // namespace
}  // namespace qorvi::module::tables
