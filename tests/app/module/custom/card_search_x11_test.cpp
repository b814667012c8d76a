// A security card's title-bar search field in a real window under Xvfb
// against the simulator over TLS, driven through xdotool: a typed code lists
// its matches, Return picks the selected one, the card shows the new security
// and the other card of its link group follows.
#include "../../quote/live_quote_sim_fixture.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_info.h"
#include "app/module/custom/card/tick_trade/transaction_detail_card.h"
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/providers/l10n/l10n.h"
#include "card_fixture.h"
#include "security_card_canvas.h"
#include "simulator/search_book.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace card_search_x11_test {

class CardSearchX11 : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    LiveQuoteSimFixture::SetUp();
    // The search asks the broker's API, whose requests pass the header step
    // (device and session headers): without it no search leaves and the
    // list stays empty.
    core::RequestManager::reset();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    l10n::L10n::load(QStringLiteral("zh_CN"));
    canvas.emplace(QSize(900, 600));
    canvas->add(tickTradeStatisticCardInfo(), transactionDetailCardBuilder(&canvas->permissions));
    test::registerTestPeer(peer);
  }
  void TearDown() override {
    canvas.reset();
    peer.reset();
    qorvi::test::drainEvents();
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
    if (sim) LiveQuoteSimFixture::TearDown();
  }
  [[nodiscard]] search::ResultListview* list(search::SearchBoxOverlay* box) const {
    QWidget* panel = box->panel();
    return panel ? panel->findChild<search::ResultListview*>() : nullptr;
  }

  core::rtest::ScriptedHeaderStep headerStep;
  std::optional<test::SecurityCardCanvas> canvas;
  std::shared_ptr<test::TestBaseCard> peer;
};

TEST_F(CardSearchX11, ATypedCodeIsPickedAndTheGroupFollows) {
  ccview::CCCardConfig config = tickTradeStatisticCardInfo().defaultConfigBuilder(20, 20, 1);
  config.id = QStringLiteral("tick");
  config.groupId = 1;
  config.dataAs<TickTradeCardData>()->assetId = QStringLiteral("00700.hk");
  canvas->make({config, test::baseTestConfig("other", {480, 20, 300, 200}, 2, 1, QStringLiteral("00700.hk"))});
  auto* tick = canvas->card<TransactionDetailCard>();
  ASSERT_TRUE(tick && peer);
  search::SearchBoxOverlay* box = tick->title()->searchBox();
  QLineEdit* field = box->field();

  ASSERT_TRUE(qorvi::test::clickWidget(field, QPoint(field->width() / 2, field->height() / 2)));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return field->hasFocus(); }));
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                                    QStringLiteral("9988")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    search::ResultListview* l = list(box);
    return l && !l->loading() && !box->model().stockList().isEmpty();
  }, 10000)) << "searches sent: " << sim->hits(QString::fromLatin1(sim::kSearchPath));
  // The exact code leads the matches.
  EXPECT_EQ(box->model().stockList().front().assetId, "09988.hk");

  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tick->viewModel().assetId() == "09988.hk"; }, 5000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return peer->received.contains(QStringLiteral("09988.hk")); }));
  EXPECT_EQ(peer->received.back(), "09988.hk");
  EXPECT_FALSE(box->isPanelOpen());
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    const auto* stored = canvas->controller->find(QStringLiteral("tick"))->dataAs<TickTradeCardData>();
    return stored->assetId == "09988.hk";
  }, 15000));
}

}  // namespace card_search_x11_test
}  // namespace qorvi::module::custom
