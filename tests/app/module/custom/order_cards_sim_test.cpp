// Today's and past orders cards on a real canvas against the simulated
// broker's trading book (the demo account's orders): the history request a
// card sends and its filters, what is stored with the layout and when, the
// tapped security published once, nothing sent while signed out, stored
// values out of range or unreadable, and both cards painted in both themes.
#include "../utils/trade/table/order_cancel_fixture.h"
#include "app/module/custom/base/card_title_text.h"
#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/card/trade_order/history_order_card_info.h"
#include "app/module/custom/card/trade_order/today_order_card_info.h"
#include "app/module/custom/card/trade_order/trade_order_custom_card.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "card_fixture.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "security_card_canvas.h"
#include "simulator/demo_order_seed.h"
#include "support/painted_texts.h"

#include <QDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace order_cards_test {

using providers::AccountManager;
using providers::TradeManager;
using tables::TradeOrderContainer;
using trade::kLoadOrder;
using tables::TradeOrderViewModel;

const QString kHistoryPath = QString::fromLatin1(sim::kLoadOrderHisPath);

Json parsed(const char* text) { return *json::parse(std::string(text)); }

class OrderCardsSim : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    sim::seedDemoOrders(*book, QStringLiteral("A1"), clock.nowUtc().toTimeZone(QTimeZone("Asia/Hong_Kong")));
    ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
    canvas.emplace(QSize(1100, 700));
    canvas->add(todayOrderCardInfo(), tradeOrderCardBuilder());
    canvas->add(historyOrderCardInfo(), tradeOrderCardBuilder());
    test::registerTestPeer(peer);
    settle();
  }
  void TearDown() override {
    canvas.reset();
    peer.reset();
    qorvi::test::drainEvents();
    hot_keys::HotKeysManager::setInstance(nullptr);
    OrderCancelSim::TearDown();
  }

  static ccview::CCCardConfig orderConfig(const ccview::CCCardInfo& info, const char* id, int group = 1,
                                          double x = 20, double width = 900) {
    ccview::CCCardConfig c = info.defaultConfigBuilder(x, 20, 1);
    c.id = QString::fromLatin1(id);
    c.groupId = group;
    c.width = width;
    c.height = 400;
    return c;
  }
  void make(std::vector<ccview::CCCardConfig> configs) {
    configs.push_back(test::baseTestConfig("peer", {20, 440, 300, 200}, 2, 1));
    canvas->make(std::move(configs));
    settle();
  }
  [[nodiscard]] TradeOrderCustomCard* card(int index = 0) const { return canvas->card<TradeOrderCustomCard>(index); }
  [[nodiscard]] TradeOrderViewModel* table(int index = 0) const {
    TradeOrderCustomCard* c = card(index);
    TradeOrderContainer* container = c && c->body() ? c->body()->table() : nullptr;
    return container ? container->viewModel() : nullptr;
  }
  [[nodiscard]] const TradeOrderCardData& stored(const char* id) const {
    return *canvas->controller->find(QString::fromLatin1(id))->dataAs<TradeOrderCardData>();
  }
  // The history requests the broker saw, their bodies.
  [[nodiscard]] std::vector<Json> historyBodies() const {
    std::vector<Json> out;
    for (const sim::RecordedRequest& r : sim->requests(kHistoryPath)) out.push_back(r.json().value_or(Json()));
    return out;
  }
  void waitIdle(TradeOrderViewModel* vm) {
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm->isFetching() && vm->rowCount() > 0; }, 8000));
    settle(200);
  }
  [[nodiscard]] QString hongKongToday() const {
    return clock.todayIn(QTimeZone("Asia/Hong_Kong")).toString(QStringLiteral("yyyyMMdd"));
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::optional<test::SecurityCardCanvas> canvas;
  std::shared_ptr<test::TestBaseCard> peer;
};

TEST(OrderCardTypes, StartUpRegistersBothOrderCardsAfterTheClockWithTheirCards) {
  initCCViews();
  QStringList types;
  for (const ccview::CCCardInfo& info : ccview::CCCardManager::shared().infos()) types << info.type;
  const qsizetype clock = types.indexOf(QStringLiteral("clock_card"));
  ASSERT_GE(clock, 0);
  EXPECT_EQ(types.value(clock + 1), kTodayOrderCardType);
  EXPECT_EQ(types.value(clock + 2), kHistoryOrderCardType);
  for (const QString& type : {kTodayOrderCardType, kHistoryOrderCardType}) {
    const ccview::CCCardInfo* info = ccview::CCCardManager::shared().find(type);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bool(info->cardBuilder));
    const std::shared_ptr<ccview::CCCard> card = info->cardBuilder(info->defaultConfigBuilder(0, 0, 1));
    auto* order = dynamic_cast<TradeOrderCustomCard*>(card.get());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->viewModel().orderDateType(),
              type == kHistoryOrderCardType ? tables::OrderDateType::history : tables::OrderDateType::today);
    EXPECT_EQ(order->currentEvent(ccview::CCLinkEventType::symbol), nullptr);
    EXPECT_TRUE(order->listenTypes().empty());
    card->dispose();
  }
}

TEST_F(OrderCardsSim, ANewHistoryCardAsksFromTheStartOf2010ToTheBrokersTodayForBothSides) {
  make({orderConfig(historyOrderCardInfo(), "h")});
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->viewModel().orderDateType(), tables::OrderDateType::history);
  waitIdle(table());
  sim->clearRequests();
  // The title bar's refresh, clicked.
  auto* bar = canvas->page->findChild<CCCardTitleBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->refreshButton(), nullptr);
  QTest::mouseClick(bar->refreshButton(), Qt::LeftButton, {}, bar->refreshButton()->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return historyBodies().size() >= 2 && !table()->isFetching(); }, 8000));
  settle(200);
  const std::vector<Json> bodies = historyBodies();
  // The trading state's list and the table's own rows, each once.
  EXPECT_EQ(bodies.size(), 2u);
  for (const Json& body : bodies) {
    EXPECT_EQ(body.value("startDate", std::string()), "20100101");
    EXPECT_EQ(body.value("endDate", std::string()), hongKongToday().toStdString());
    EXPECT_EQ(body.value("orderSide", std::string("?")), "");
    EXPECT_EQ(body.value("stockCode", std::string("?")), "");
    EXPECT_EQ(body.value("pageNo", 0), 1);
    EXPECT_EQ(body.value("pageSize", 0), 100);
  }
  // The table shows the refreshed first page.
  EXPECT_EQ(table()->rowCount(), 100);
}

TEST_F(OrderCardsSim, ChoosingSellInTheTableStoresTwoAndTheNextRefreshSendsSell) {
  make({orderConfig(historyOrderCardInfo(), "h")});
  waitIdle(table());
  auto* sides = card()->body()->findChild<ui::TradeRadioGroup*>(QStringLiteral("orderSides"));
  ASSERT_NE(sides, nullptr);
  ASSERT_EQ(sides->labels().value(2), TradeOrderViewModel::getOrderDirection(sides)[2]);
  QTest::mouseClick(sides, Qt::LeftButton, {}, sides->itemRect(2).center().toPoint());
  settle();
  EXPECT_EQ(stored("h").selectDirect, 2);
  // The card was rebuilt with the stored side: its new table starts on it.
  waitIdle(table());
  EXPECT_EQ(table()->directFilter(), tables::OrderDirect::sell);
  sim->clearRequests();
  async::blockingWait(card()->viewModel().refresh());
  const std::vector<Json> bodies = historyBodies();
  ASSERT_FALSE(bodies.empty());
  for (const Json& body : bodies) EXPECT_EQ(body.value("orderSide", std::string()), "Sell");
  for (const providers::TradeOrder& o : table()->rows()) EXPECT_EQ(o.orderSide, QStringLiteral("Sell"));
}

TEST_F(OrderCardsSim, AStoredPresetOpensTheTableOnThePresetsRangeFromToday) {
  ccview::CCCardConfig config = orderConfig(historyOrderCardInfo(), "h");
  config.data = TradeOrderCardData::fromJson(
      parsed(R"({"selectDate": 1, "startDate": "2012-05-01T00:00:00.000", "endDate": "2012-06-01T00:00:00.000"})"));
  make({std::move(config)});
  waitIdle(table());
  const QDateTime now = TradeManager::shared().clock().nowUtc().toLocalTime();
  EXPECT_EQ(table()->dateItem(), tables::OrderHistoryDate::week);
  EXPECT_EQ(table()->startDate(), tables::OrderHistoryDateExtend::getStartDate(tables::OrderHistoryDate::week, now));
  EXPECT_EQ(table()->endDate().date(), now.date());
}

TEST_F(OrderCardsSim, ChoosingTheChosenFilterStoresNothingAndKeepsTheCard) {
  make({orderConfig(todayOrderCardInfo(), "t")});
  waitIdle(table());
  int records = 0;
  auto watch = card()->viewModel().recordStream().listen([&](const CardRecordChange&) { ++records; });
  TradeOrderCustomCard* before = card();
  const QPointer<TradeOrderContainer> tableBefore = before->body()->table();
  auto* statuses = before->body()->findChild<ui::TradeRadioGroup*>(QStringLiteral("orderStatuses"));
  ASSERT_NE(statuses, nullptr);
  statuses->choose(0);
  before->viewModel().changeDirectItem(0);
  before->viewModel().changeDateItem(0);
  before->viewModel().changeStartDate(QDateTime(QDate(2010, 1, 1), QTime(0, 0)));
  // An index outside its list is never stored.
  before->viewModel().changeStatusItem(7);
  settle();
  EXPECT_EQ(records, 0);
  EXPECT_FALSE(stored("t").selectStatus.has_value());
  EXPECT_EQ(card()->body()->table(), tableBefore.data());
  // A new status is stored once and rebuilds the card.
  statuses->choose(3);
  settle();
  EXPECT_EQ(records, 1);
  EXPECT_EQ(stored("t").selectStatus, 3);
  watch.cancel();
}

TEST_F(OrderCardsSim, TheSameOrderTappedTwicePublishesOnceAndAnOrderWithoutSecurityNothing) {
  make({orderConfig(todayOrderCardInfo(), "t")});
  TradeOrderViewModel* vm = table();
  waitIdle(vm);
  QWidget* context = card()->body()->table()->card();
  ASSERT_NE(context, nullptr);
  const QString first = vm->getItemSymbol(0);
  ASSERT_NE(first, QStringLiteral("--"));
  int other = -1;
  for (int i = 1; i < vm->rowCount(); ++i) {
    if (vm->getItemSymbol(i) != first) {
      other = i;
      break;
    }
  }
  ASSERT_GE(other, 0);
  vm->tapItem(context, 0, QString());
  vm->tapItem(context, 0, QString());
  settle();
  EXPECT_EQ(peer->received, QStringList{first});
  vm->tapItem(context, other, QString());
  settle();
  EXPECT_EQ(peer->received, (QStringList{first, vm->getItemSymbol(other)}));
  // The table's "--" and an empty symbol are no security.
  card()->viewModel().updateAssetId(context, QStringLiteral("--"));
  card()->viewModel().updateAssetId(context, QString());
  settle();
  EXPECT_EQ(peer->received.size(), 2);
  EXPECT_EQ(card()->currentEvent(ccview::CCLinkEventType::symbol), nullptr);
}

TEST_F(OrderCardsSim, SignedOutARefreshOfEitherCardSendsNothing) {
  make({orderConfig(todayOrderCardInfo(), "t"), orderConfig(historyOrderCardInfo(), "h")});
  waitIdle(table(0));
  waitIdle(table(1));
  AccountManager::shared().clearAllAccountLoginInfo();
  settle(500);
  sim->clearRequests();
  async::blockingWait(card(0)->viewModel().refresh());
  async::blockingWait(card(1)->viewModel().refresh());
  async::blockingWait(card(1)->viewModel().fetchHistoryOrder());
  async::blockingWait(card(0)->viewModel().fetchTodayOrder());
  settle();
  EXPECT_TRUE(sim->requests(kHistoryPath).isEmpty());
  EXPECT_TRUE(sim->requests(kLoadOrder).isEmpty());
}

TEST_F(OrderCardsSim, StoredValuesOutOfRangeOrUnreadableReadAsTheirDefaults) {
  // 20:00 UTC is the next day in Hong Kong.
  clock.setWallTime(QDateTime(QDate(2026, 3, 5), QTime(20, 0), QTimeZone::utc()));
  struct Case {
    const char* json;
    int direct, status, date;
    const char* start;  // yyyyMMdd sent
    const char* end;    // "" for now, in Hong Kong
    const char* side;
  };
  const Case cases[] = {
      {R"({"selectDirect": 9, "selectStatus": 5, "selectDate": -1, "startDate": "soon", "endDate": "later"})", 0, 0, 0,
       "20100101", "", ""},
      {R"({"selectDirect": 2, "selectStatus": 4, "selectDate": 4, "startDate": "2024-03-05T00:00:00.000",
           "endDate": "2024-04-01T00:00:00.000"})", 2, 4, 4, "20240305", "20240401", "Sell"},
      {R"({"selectDirect": 1, "selectStatus": "x", "startDate": "2024-03-05", "endDate": ""})", 1, 0, 0, "20240305", "",
       "Buy"},
      {R"({"selectDirect": -3, "selectDate": 5, "startDate": null, "endDate": 17})", 0, 0, 0, "20100101", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ccview::CCCardConfig config = historyOrderCardInfo().defaultConfigBuilder(0, 0, 1);
    config.data = TradeOrderCardData::fromJson(parsed(c.json));
    TradeOrderCardViewModel vm(std::move(config));
    EXPECT_EQ(vm.selectDirect(), c.direct);
    EXPECT_EQ(vm.selectStatus(), c.status);
    EXPECT_EQ(vm.selectDate(), c.date);
    const QMap<QString, QString> filter = vm.historyFilter();
    EXPECT_EQ(filter.value(QStringLiteral("startDate")), QString::fromLatin1(c.start));
    EXPECT_EQ(filter.value(QStringLiteral("endDate")), *c.end ? QString::fromLatin1(c.end) : QStringLiteral("20260306"));
    EXPECT_EQ(filter.value(QStringLiteral("orderSide")), QString::fromLatin1(c.side));
    vm.dispose();
  }
  // A stored end is written back as ISO-8601 and compared as an instant.
  ccview::CCCardConfig config = historyOrderCardInfo().defaultConfigBuilder(0, 0, 1);
  TradeOrderCardViewModel vm(std::move(config));
  int records = 0;
  auto watch = vm.recordStream().listen([&](const CardRecordChange&) { ++records; });
  const QDateTime end(QDate(2024, 4, 1), QTime(0, 0));
  vm.changeEndDate(end);
  vm.changeEndDate(end.toUTC());
  EXPECT_EQ(records, 1);
  EXPECT_EQ(vm.data().endDate, end.toString(Qt::ISODateWithMs));
  EXPECT_EQ(vm.endDate(), end);
  watch.cancel();
  vm.dispose();
}

TEST_F(OrderCardsSim, OnlyTheFrontCardsTableTakesHotKeys) {
  ccview::CCCardConfig back = orderConfig(todayOrderCardInfo(), "t", 1, 20, 520);
  ccview::CCCardConfig front = orderConfig(historyOrderCardInfo(), "h", 1, 560, 520);
  front.zIndex = 5;
  make({std::move(back), std::move(front)});
  waitIdle(table(0));
  waitIdle(table(1));
  EXPECT_FALSE(card(0)->body()->table()->hotKeyEnabled());
  EXPECT_TRUE(card(1)->body()->table()->hotKeyEnabled());
  // Off screen, no card's table takes them.
  canvas->page->hide();
  settle();
  EXPECT_FALSE(card(1)->body()->table()->hotKeyEnabled());
}

TEST_F(OrderCardsSim, BothCardsPaintTheirTitleAndOrdersInBothThemes) {
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    make({orderConfig(todayOrderCardInfo(), "t", 1, 20, 520), orderConfig(historyOrderCardInfo(), "h", 1, 560, 520)});
    for (int i = 0; i < 2; ++i) {
      TradeOrderCustomCard* c = card(i);
      ASSERT_NE(c, nullptr);
      waitIdle(table(i));
      auto* title = canvas->page->findChildren<CardTitleText*>().value(i);
      ASSERT_NE(title, nullptr);
    }
    QStringList titles;
    for (CardTitleText* t : canvas->page->findChildren<CardTitleText*>()) titles << t->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("今日订单")));
    EXPECT_TRUE(titles.contains(QStringLiteral("历史订单")));
    // The title text lies on the bar in the theme's title colour, every table paints its orders' names.
    const theme::CardTitleBarStyle& bar = theme::AppTheme::of(canvas->page).styles().cardTitleBar;
    for (CardTitleText* t : canvas->page->findChildren<CardTitleText*>()) {
      const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTexts(t));
      EXPECT_TRUE(painted.contains(t->text())) << painted.join(u'|').toStdString();
      const QImage title = t->grab().toImage();
      int ink = 0;
      for (int y = 0; y < title.height(); ++y) {
        for (int x = 0; x < std::min(title.width(), 80); ++x) {
          const QColor px = title.pixelColor(x, y);
          ink += std::abs(px.lightness() - bar.titleFg.lightness()) < 40;
        }
      }
      EXPECT_GT(ink, 20);
    }
    for (int i = 0; i < 2; ++i) {
      tables::TradeOrderCard* page = card(i)->body()->table()->card();
      ASSERT_NE(page, nullptr);
      const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page));
      const providers::TradeOrder& first = table(i)->rows().front();
      EXPECT_TRUE(painted.join(u'|').contains(first.stockName.value_or(QStringLiteral("--"))))
          << first.stockName.value_or(QString()).toStdString();
    }
    const QImage shot = canvas->host.grab().toImage();
    shot.save(QStringLiteral("%1/order_cards_%2.png").arg(QDir::tempPath(), light ? "light" : "dark"));
    delete canvas->canvas;
    canvas->canvas = nullptr;
    canvas->cards.clear();
    settle();
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace order_cards_test
}  // namespace qorvi::module::custom
