// How the order-book, tick and finance cards paint against the simulator's
// live data, in the light and the dark desktop theme: the horizontal book at
// depth 5 and the vertical one at 10 under their price headers and dividers,
// the ticks, the finance tab, the names in the titles, and the tick card's
// empty state without real-time quotes.
#include "../../quote/live_quote_sim_fixture.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/card/finance/finance_card_info.h"
#include "app/module/custom/card/finance/finance_data_card.h"
#include "app/module/custom/card/handicap/handicap_card.h"
#include "app/module/custom/card/handicap/handicap_card_body.h"
#include "app/module/custom/card/handicap/handicap_horizontal_card_info.h"
#include "app/module/custom/card/handicap/handicap_vertical_card_info.h"
#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_info.h"
#include "app/module/custom/card/tick_trade/transaction_detail_card.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/finance/finance_model.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/quotes/widgets/stock_real_time_info.h"
#include "app/module/utils/tables/table/empty_box.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout.h"
#include "security_card_canvas.h"
#include "simulator/quote_rule_routes.h"
#include "support/painted_texts.h"
#include "../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace security_render_test {

using providers::QuotePermission;

bool near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
    for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
      if (!near(image.pixelColor(x, y), background, 24)) ++ink;
    }
  }
  return ink;
}

// The share of `box`'s pixels in `colour`.
double shareOf(const QImage& image, const QRect& box, const QColor& colour) {
  const QRect area = box.intersected(image.rect());
  if (area.isEmpty()) return 0;
  int same = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (near(image.pixelColor(x, y), colour)) ++same;
    }
  }
  return double(same) / (area.width() * area.height());
}

bool financeLoaded(finance::Finance* tab) {
  const finance::_State& s = tab->model()->states();
  for (const finance::LoadStatus status : {s.keyIndicatorStatus.value(), s.incomeStatus.value(), s.balanceStatus.value(),
                                        s.cashStatus.value(), s.segmentStatus.value()}) {
    if (status == finance::LoadStatus::loading) return false;
  }
  return !tab->isRebuildScheduled();
}

class SecurityCardsRender : public quote::test::LiveQuoteSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    // The finance tab asks the broker's company-data API.
    core::RequestManager::reset();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    // The rule the manager fetches when it is made, should the broker answer.
    rules = std::make_unique<sim::QuoteRuleBook>(*sim);
    rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = QStringLiteral("LV2")}, {.hk = QStringLiteral("LV2")}));
    c.emplace(QSize(1100, 960));
    c->add(handicapHorizontalCardInfo(), handicapHorizontalCardBuilder(&c->permissions));
    c->add(handicapVerticalCardInfo(), handicapVerticalCardBuilder(&c->permissions));
    c->add(tickTradeStatisticCardInfo(), transactionDetailCardBuilder(&c->permissions));
    c->add(financeDataCardInfo(), financeDataCardBuilder());
  }
  void TearDown() override {
    c.reset();
    rules.reset();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    hot_keys::HotKeysManager::setInstance(nullptr);
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
    LiveQuoteSimFixture::TearDown();
  }

  void rights(QuotePermission hk) {
    const QString level = hk == QuotePermission::level2 ? QStringLiteral("LV2") : QStringLiteral("LV0");
    rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = level}, {.hk = level}));
    c->rights(hk);
  }
  static ccview::CCCardConfig at(const ccview::CCCardInfo& info, double x, double y) {
    ccview::CCCardConfig config = info.defaultConfigBuilder(x, y, 1);
    config.id = info.type;
    return config;
  }
  void makeCanvas(std::vector<ccview::CCCardConfig> configs) {
    const theme::CardFrameStyle& frame = styles().cardFrame;
    c->make(std::move(configs), frame.border, frame.focusBorder);
  }
  template <class Card>
  Card* card() const {
    return c->card<Card>();
  }
  // `w`'s rectangle in the host's image.
  QRect inHost(const QWidget* w) const { return QRect(w->mapTo(&c->host, QPoint()), w->size()); }
  static const theme::Styles& styles() { return theme::AppTheme::of(nullptr).styles(); }

  hot_keys::test::FakeHotKeysPlatform platform;
  core::rtest::ScriptedHeaderStep headerStep;
  std::unique_ptr<sim::QuoteRuleBook> rules;
  std::optional<test::SecurityCardCanvas> c;
};

TEST_P(SecurityCardsRender, TheBooksTicksAndFinanceWithLiveData) {
  rights(QuotePermission::level2);
  ccview::CCCardConfig horizontal = at(handicapHorizontalCardInfo(), 10, 10);
  horizontal.dataAs<HandicapCardData>()->level = QStringLiteral("5");
  makeCanvas({horizontal, at(handicapVerticalCardInfo(), 400, 10), at(tickTradeStatisticCardInfo(), 10, 420),
              at(financeDataCardInfo(), 690, 10)});
  auto* h = card<HandicapHorizontalCard>();
  auto* v = card<HandicapVerticalCard>();
  auto* tick = card<TransactionDetailCard>();
  auto* finance = card<FinanceDataCard>();
  ASSERT_TRUE(h && v && tick && finance);
  const auto levels = [](HandicapCard* c) { return c->body()->book()->panel()->levelView()->level(); };
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return levels(h)->book().bidList.size() >= 5 && levels(v)->book().bidList.size() == 10 &&
           h->body()->header()->quoteOnShow()->snapshot && h->body()->header()->quoteOnShow()->snapshot->last &&
           tick->body()->tickTrade() && !tick->body()->tickTrade()->ticks()->ticks().empty() &&
           finance->viewModel().answeredFetches() == 1 && financeLoaded(finance->body()->financeView());
  }, 30000));
  QTest::qWait(500);  // entry animations and the frame after the last answer
  EXPECT_EQ(levels(h)->rowsPerList(), 5);
  EXPECT_EQ(levels(v)->rowsPerList(), 10);
  const QImage image = c->host.grab().toImage();
  const theme::SecurityCardStyle& s = styles().securityCard;

  for (HandicapCard* c : {static_cast<HandicapCard*>(h), static_cast<HandicapCard*>(v)}) {
    HandicapCardBody* body = c->body();
    const QRect box = inHost(body);
    const int headerHeight = c == h ? 64 : 65;
    SCOPED_TRACE(c == h ? "horizontal" : "vertical");
    // The header starts 12 from the left, over the divider, over the book.
    EXPECT_EQ(body->header()->geometry(), QRect(12, 0, body->width() - 12, headerHeight));
    EXPECT_EQ(body->book()->geometry().top(), headerHeight + 1);
    EXPECT_TRUE(near(image.pixelColor(box.right() - 2, box.top() + headerHeight), s.divider));
    EXPECT_TRUE(near(image.pixelColor(box.left() + 4, box.top() + 4), s.background));
    EXPECT_GT(inkIn(image, QRect(box.left() + 12, box.top(), box.width() - 12, headerHeight), s.background), 150);
    EXPECT_GT(inkIn(image, inHost(body->book()), s.background), 1500);
  }
  const QStringList bookTexts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(v->body()));
  EXPECT_FALSE(bookTexts.isEmpty());

  // The names of the fetched quotes in the tick and finance titles.
  for (SecurityCardTitle* title : {tick->title(), finance->title()}) {
    EXPECT_NE(title->shownName(), "--");
    const QRectF name = title->nameRect();
    EXPECT_GT(inkIn(image, inHost(title).adjusted(int(name.left()), 0, 0, 0), styles().cardTitleBar.background), 40);
  }
  EXPECT_GT(inkIn(image, inHost(tick->body()->tickTrade()), s.background), 1500);
  EXPECT_GT(inkIn(image, inHost(finance->body()), s.background), 3000);

  // The lists and the tab lie on the theme's colours, not the style's light
  // base and window colours: mostly background around the figures.
  const QColor panel = theme::AppTheme::of(nullptr).color().panelBackground;
  EXPECT_GT(shareOf(image, inHost(tick->body()->tickTrade()->ticks()), panel), 0.6);
  EXPECT_GT(shareOf(image, inHost(tick->body()->tickTrade()->statistics()), panel), 0.4);
  EXPECT_GT(shareOf(image, inHost(finance->body()), s.background), 0.5);
  EXPECT_TRUE(near(image.pixelColor(inHost(finance->body()).left() + 4, inHost(finance->body()).center().y()),
                   s.background));
}

TEST_P(SecurityCardsRender, TheTickCardWithoutRealTimeQuotes) {
  rights(QuotePermission::level0);
  makeCanvas({at(tickTradeStatisticCardInfo(), 10, 10)});
  auto* tick = card<TransactionDetailCard>();
  ASSERT_NE(tick, nullptr);
  ASSERT_NE(tick->body()->emptyBox(), nullptr);
  qorvi::test::drainEvents(4);
  const QImage image = c->host.grab().toImage();
  const QRect body = inHost(tick->body());
  const QRect empty = inHost(tick->body()->emptyBox());
  // Centred, on the card's background.
  EXPECT_NEAR(empty.center().x(), body.center().x(), 1);
  EXPECT_NEAR(empty.center().y(), body.center().y(), 1);
  EXPECT_TRUE(near(image.pixelColor(body.left() + 4, body.top() + 4), styles().securityCard.background));
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(tick->body())).contains(QStringLiteral("暂无数据")));
}

INSTANTIATE_TEST_SUITE_P(Themes, SecurityCardsRender, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace security_render_test
}  // namespace qorvi::module::custom
