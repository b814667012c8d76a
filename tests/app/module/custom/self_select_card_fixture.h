// The self-select card on a real canvas (its own window) with the simulated
// broker's watchlist: the demo seed signed in (stocks in the default groups,
// two funds, the custom groups "科技" and "观察") and a peer card in the card's
// link group that records what reaches it.
#pragma once

#include "../utils/home_window_fixture.h"
#include "../utils/watchlist/watchlist_sim_session.h"
#include "app/module/custom/card/self_select/self_select_card.h"
#include "app/module/custom/card/self_select/self_select_card_info.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/header_step_binding.h"
#include "card_fixture.h"
#include "ccview/cc_link_manager.h"
#include "security_card_canvas.h"

#include <gtest/gtest.h>
#include <optional>

namespace qorvi::module::custom::test {

inline const QString kSelfSelectMobile = QStringLiteral("86-13800000036");
// A fund of the seed's fund group.
inline const QString kSelfSelectFund = QStringLiteral("HK0000447943.hkd");

class SelfSelectCardSim : public module::test::HomeWindowFixture, protected watchlist::test::WatchlistSimSession {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    quote::QuoteService::shared().resetForTesting();
    quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
    start(*sim, [](sim::UserBook& u) { u.addUser(kSelfSelectMobile, QStringLiteral("us"), 2036, {}); });
    book->seed(QStringLiteral("us"));
    attachManager();
    (void)watchlist::WatchlistManager::shared();
    watchlist::test::signIn(kSelfSelectMobile);
    ASSERT_TRUE(qorvi::test::waitUntil([] { return watchlist::WatchlistManager::shared().containAsset(kSelfSelectFund); }, 8000));
    canvas.emplace(QSize(900, 720));
    canvas->add(selfSelectCardInfo(), selfSelectCardBuilder());
    registerTestPeer(peer);
  }
  void TearDown() override {
    canvas.reset();
    peer.reset();
    qorvi::test::drainEvents();
    stop();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    watchlist::test::settle(50);
    release();
    HomeWindowFixture::TearDown();
  }

  static ccview::CCCardConfig cardConfig(SelfSelectCardData data = {}, const char* id = "self") {
    ccview::CCCardConfig c = selfSelectCardInfo().defaultConfigBuilder(20, 20, 1);
    c.id = QString::fromLatin1(id);
    c.groupId = 1;
    c.height = 660;
    c.data = std::make_unique<SelfSelectCardData>(data);
    return c;
  }
  void make(SelfSelectCardData data = {}) {
    canvas->make({cardConfig(data), baseTestConfig("peer", {400, 20, 300, 200}, 2, 1)});
    watchlist::test::settle(600);
  }
  [[nodiscard]] SelfSelectCard* card() const { return canvas->card<SelfSelectCard>(); }
  [[nodiscard]] SelfSelectCardViewModel& vm() const { return card()->viewModel(); }
  [[nodiscard]] const SelfSelectCardData& stored() const {
    return *canvas->controller->find(QStringLiteral("self"))->dataAs<SelfSelectCardData>();
  }
  [[nodiscard]] watchlist::WatchlistTab* tab() const { return card()->body()->findChild<watchlist::WatchlistTab*>(); }
  [[nodiscard]] watchlist::WatchStocksListBody* listBody(int groupId) const {
    watchlist::WatchlistTab* t = tab();
    watchlist::WatchStocksList* list = t ? t->stocks()->listOf(groupId) : nullptr;
    return list ? list->body() : nullptr;
  }
  // The all-stocks group's rows are in the list.
  [[nodiscard]] bool allStocksShown() const {
    return qorvi::test::waitUntil([&] {
      auto* body = listBody(watchlist::kAllGroupId);
      return body && body->rows().rowCount() > 3;
    }, 10000);
  }
  static int groupIndex(int groupId) {
    const auto groups = watchlist::SelfStockController::shownGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].groupId == groupId) return static_cast<int>(i);
    }
    return -1;
  }
  // The peer card of group 1 publishes `symbol`, as a linked card would.
  void publishFromPeer(const QString& symbol) const {
    ccview::CCLinkManager::publishEvent(peer->content, std::make_shared<ccview::CCLinkSymbolEvent>(symbol));
    watchlist::test::settle(300);
  }
  [[nodiscard]] int writes() const { return writes_; }
  void countWrites() {
    _recordSub = vm().recordStream().listen([this](const CardRecordChange&) { ++writes_; });
  }

  std::optional<SecurityCardCanvas> canvas;
  std::shared_ptr<TestBaseCard> peer;
  int writes_ = 0;
  streams::Subscription _recordSub;
};

}  // namespace qorvi::module::custom::test
