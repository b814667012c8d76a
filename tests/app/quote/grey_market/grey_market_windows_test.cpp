// Grey-market quotes in a real sub-window: its subscription is held and run
// by the main window, the quotes reach it by sharing, it never logs in, and a
// killed window's subscription is released.
#include "../../core/window/main_engine_fixture.h"
#include "../../module/utils/broker_sim_fixture.h"
#include "app/quote/grey_market/grey_market_method_group.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "simulator/grey_market_routes.h"
#include "window_channel/window_hub.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace qorvi::quote {
namespace {

using namespace qorvi::window;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;
const QString kWindowsKey = QStringLiteral("2359");

class GreyMarketWindows : public module::test::BrokerSimFixture {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
    GreyMarketMethodGroup::registerInMainWindow();
  }

  static qint64 openProbe() {
    WindowManager& manager = WindowManager::instance();
    const qint64 id = await(manager.createWindow(Json{{"type", "grey_probe"}}, WindowOptions{}));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(id); }, kStartTimeoutMs));
    return id;
  }
  static Json call(qint64 window, const char* name, Json data = nullptr) {
    return await(WindowManager::instance().invokeMethod(WMethod{QString::fromLatin1(name), QStringLiteral("grey"), std::move(data)}, window));
  }
};

TEST_F(GreyMarketWindows, TheMainWindowServesAndReleasesASubWindowsSubscription) {
  // Made once the simulator's settings are in place.
  GreyMarketQuoteProvider& provider = GreyMarketQuoteProvider::shared();
  sim->greyMarket().queueStream(
      kWindowsKey, sim::HttpReply::eventStream({{sim::greyMarketEvent(Json{{"shortStockCode", "2359"}, {"nominalPrice", "9.1"}}), 0}},
                                        sim::StreamEnd::open));
  const qint64 child = openProbe();
  ASSERT_EQ(call(child, "subscribe", Json{{"code", "02359.HK"}}), true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return provider.subscriptionCount(kWindowsKey) == 1; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return call(child, "price", Json{{"key", "2359"}}) == "9.1"; }, 15000));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kGreyStreamPrefix) + kWindowsKey), 1);

  sim->greyMarket().setQuote(QStringLiteral("700"), Json{{"shortStockCode", "700"}, {"nominalPrice", "380.2"}});
  EXPECT_EQ(call(child, "fetch", Json{{"code", "00700.hk"}})["price"], "380.2");
  EXPECT_TRUE(provider.states().quotes->contains(QStringLiteral("700")));
  // The sub-window never logs in; the main window did, once.
  EXPECT_EQ(call(child, "token"), false);
  EXPECT_EQ(sim->greyMarket().logins(), 1);

  const qint64 pid = launcher::MultiWindowPlugin::hub()->processId(child);
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return provider.subscriptionCount(kWindowsKey) == 0; }, kStartTimeoutMs));
  const auto run = provider.completerOf(kWindowsKey);
  ASSERT_TRUE(run);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return run->isCompleted(); }));
}

}  // namespace
}  // namespace qorvi::quote
