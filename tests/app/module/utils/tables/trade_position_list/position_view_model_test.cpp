// The stock position table's view model against the simulated broker's
// trading book: tabs, the stock filter, the header sort, a quote push
// recomputing its row, loads that finish out of order, and the export's
// trade login.
#include "../../broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/shell/layer_binding.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::AccountManager;
using providers::TradeManager;
using sim::TradeBook;
using sim::UserBook;

const QString kMobile = QStringLiteral("86-13800000002");

class PositionViewModelSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    bindValuationQuotes();
    quote::QuoteService::shared().resetForTesting();
    quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
    quote::CacheManager::shared().resetForTesting();
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u1"), 1001, {"A1"});
    book = std::make_unique<TradeBook>();
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    hold("00700.HK", "HKD", "腾讯控股", 400, 300);
    hold("02318.HK", "HKD", "中国平安", 3000, 50);
    hold("AAPL.US", "USD", "苹果", 50, 150, "USD");
    hold("600519.SH", "CNY", "贵州茅台", 20, 1500, "CNY");
    hold("D05.SG", "OTHER", "星展集团", 300, 30, "SGD");
    hold("7203.JP", "JPY", "丰田汽车", 100, 2000, "JPY");  // a group outside the four
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kMobile, UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1"))).isSuccess());
    ASSERT_TRUE(async::blockingWait(TradeManager::shared().initialCurrentTrade(true)));
    settle();
  }
  void TearDown() override {
    vm.reset();
    settle();
    TradeManager::shared().resetForTesting();
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    BrokerSimFixture::TearDown();
  }

  void hold(const char* code, const char* group, const char* name, double qty, double cost, const char* ccy = "HKD",
            double closeOverCost = 1.1) {
    TradeBook::Holding h;
    h.assetCode = QString::fromLatin1(code);
    h.stockCode = h.assetCode;
    h.stockName = QString::fromUtf8(name);
    h.currency = QString::fromLatin1(ccy);
    h.qty = qty;
    h.avgPrice = cost;
    h.close = cost * closeOverCost;
    h.positionKey = QString::fromLatin1(group);
    book->setHolding(QStringLiteral("A1"), h);
  }

  void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  TradePositionViewModel& make(std::optional<QString> stockCode = std::nullopt) {
    vm = std::make_unique<TradePositionViewModel>(nullptr, std::move(stockCode));
    vm->init();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return vm->rowCount() > 0; }, 5000));
    return *vm;
  }

  [[nodiscard]] std::vector<QString> shown() const {
    std::vector<QString> out;
    for (int i = 0; i < vm->rowCount(); ++i) out.push_back(vm->getItemSymbol(i));
    return out;
  }

  void waitFor(const std::vector<QString>& rows) {
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return shown() == rows; }, 5000)) << shown().size();
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<UserBook> users;
  std::unique_ptr<TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
  std::unique_ptr<TradePositionViewModel> vm;
};

TEST_F(PositionViewModelSim, TabsKeepTheirGroupsAndTheStockFilterSurvivesATabSwitch) {
  TradePositionViewModel& m = make();
  // Code order: digits before letters, every group under "all".
  waitFor({"00700.HK", "02318.HK", "600519.SH", "7203.JP", "AAPL.US", "D05.SG"});
  EXPECT_EQ(m.columnCount(), 15);
  EXPECT_EQ(m.pinColumnCount(), 2);
  EXPECT_EQ(m.stockList().size(), 7u);  // the "all" choice first
  EXPECT_FALSE(m.stockList().front().stockCode.has_value());

  m.selectTab(core::TabBarType::hkStocks);
  waitFor({"00700.HK", "02318.HK"});
  m.selectTab(core::TabBarType::others);
  waitFor({"D05.SG"});  // "JPY" is listed under "all" only

  m.setSymbolId(QStringLiteral("00700.hk"));
  waitFor({});
  m.selectTab(core::TabBarType::hkStocks);
  waitFor({"00700.HK"});
  EXPECT_EQ(m.stockCode(), QStringLiteral("00700.hk"));
  EXPECT_EQ(m.stockList().size(), 3u);  // the tab's stocks, not the filter's
  m.setSymbolId(std::nullopt);
  waitFor({"00700.HK", "02318.HK"});
}

TEST_F(PositionViewModelSim, MarketValueShareHeaderCyclesDescendingAscendingAndCodeOrder) {
  TradePositionViewModel& m = make();
  const std::vector<QString> codeOrder{"00700.HK", "02318.HK", "600519.SH", "7203.JP", "AAPL.US", "D05.SG"};
  waitFor(codeOrder);
  std::vector<std::pair<QString, double>> shares;
  for (const auto& row : m.rows()) shares.emplace_back(row.symbol(), row.position().mktValueRatio);
  auto byShare = shares;
  std::stable_sort(byShare.begin(), byShare.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<QString> descending;
  for (const auto& [s, v] : byShare) descending.push_back(s);
  auto upShare = shares;
  std::stable_sort(upShare.begin(), upShare.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<QString> ascending;
  for (const auto& [s, v] : upShare) ascending.push_back(s);

  const int loads = sim->hits(QString::fromLatin1(sim::kSecMainAssetPath));
  async::blockingWait(m.sort(QStringLiteral("mktValueRatio")));
  EXPECT_EQ(shown(), descending);
  EXPECT_EQ(m.sortInfo().sortType, RankSortType::DESC);
  async::blockingWait(m.sort(QStringLiteral("mktValueRatio")));
  EXPECT_EQ(shown(), ascending);
  async::blockingWait(m.sort(QStringLiteral("mktValueRatio")));
  EXPECT_EQ(shown(), codeOrder);
  EXPECT_EQ(m.sortInfo().sortType, RankSortType::NONE);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kSecMainAssetPath)), loads);  // sorting fetches nothing
}

TEST_F(PositionViewModelSim, APushRecomputesOnlyItsRowsFigures) {
  TradeManager::shared().setQuoteMode(true);
  TradePositionViewModel& m = make();
  waitFor({"00700.HK", "02318.HK", "600519.SH", "7203.JP", "AAPL.US", "D05.SG"});
  const QString before = m.rows()[0].closeStr();
  const QString otherBefore = m.rows()[1].closeStr();
  // What a snapshot push writes into the cache.
  auto snapshot = quote::CacheManager::shared().getSnapshot(QStringLiteral("00700.HK"));
  snapshot->last = 512.5;
  EXPECT_EQ(m.onQuotePushed(QStringLiteral("00700.hk")), std::vector<int>{0});
  EXPECT_EQ(m.rows()[0].closeStr(), "512.500");
  EXPECT_NE(m.rows()[0].closeStr(), before);
  EXPECT_NEAR(*m.rows()[0].mktValue(), 512.5 * 400, 1e-6);
  EXPECT_EQ(m.rows()[1].closeStr(), otherBefore);
  // The row as the table's push road reaches it: the figures follow the cache.
  snapshot->last = 520.0;
  m.onRowQuoteChanged(0);
  EXPECT_EQ(m.rows()[0].closeStr(), "520.000");
  EXPECT_TRUE(m.onQuotePushed(QStringLiteral("00700.hk")).empty());  // nothing new, no repaint
}

TEST_F(PositionViewModelSim, AnOlderLoadFinishingLateLeavesTheNewerTabsRows) {
  quote::CacheManager::shared().resetForTesting();
  // The first load's quote fetch answers late; the tab change's load is quick.
  sim->enqueue(QStringLiteral("/v4/stock/basic/info"), sim::HttpReply::success(Json::array()).after(1500));
  vm = std::make_unique<TradePositionViewModel>(nullptr, std::nullopt);
  vm->init();
  settle(100);
  vm->selectTab(core::TabBarType::usStocks);
  waitFor({"AAPL.US"});
  settle(2000);  // the late answer has come and gone
  EXPECT_EQ(shown(), std::vector<QString>{"AAPL.US"});
}

TEST_F(PositionViewModelSim, ExportWithoutASignedInAccountOpensTheTradeLogin) {
  TradePositionViewModel& m = make();
  int logins = 0;
  const providers::AccountManager::Hooks saved = providers::AccountManager::hooks();
  providers::AccountManager::Hooks hooks = saved;
  hooks.showModalTradeLogin = [&](QWidget*, providers::AccountPtr) -> QCoro::Task<bool> {
    ++logins;
    co_return false;
  };
  providers::AccountManager::setHooks(hooks);
  AccountManager::shared().clearAllAccountLoginInfo();
  waitFor({});
  EXPECT_EQ(m.stockList().size(), 1u);
  async::blockingWait(m.checkAndExportPositions(nullptr));
  EXPECT_EQ(logins, 1);
  providers::AccountManager::setHooks(saved);
  EXPECT_EQ(TradePositionViewModel::exportFileName(QDate(2026, 3, 5)), "Positions_20260305");
}


// The page as it draws in both themes: figure cells masked in private mode
// in the default colour while codes and names stay, profit cells in the rise
// and fall colours otherwise.
TEST_F(PositionViewModelSim, PageDrawsMaskedAndColouredCellsInBothThemes) {
  hold("09988.HK", "HKD", "阿里巴巴-W", 1000, 200, "HKD", 0.8);  // a loss: the fall colour
  ASSERT_TRUE(async::blockingWait(TradeManager::shared().initialCurrentTrade(true)));
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    TradePositionViewModel& m = make();
    waitFor({"00700.HK", "02318.HK", "09988.HK", "600519.SH", "7203.JP", "AAPL.US", "D05.SG"});
    auto owned = std::make_unique<TradePositionCard>(&m);
    TradePositionCard& page = *owned;
    page.resize(1200, 400);
    page.show();
    QCoreApplication::processEvents();
    RankList* table = page.table();
    const auto& colours = theme::AppTheme::of(&page).color();
    // "profit" is the tenth column; 00700 gains, 09988 loses.
    const int profit = 9;
    EXPECT_EQ(table->bodyCell(0, profit).color, colours.raise);
    EXPECT_EQ(table->bodyCell(2, profit).color, colours.fall);
    const QColor plain = table->bodyCell(0, 2).color;
    m.setPrivateMode(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->bodyCell(0, 0).text, "00700.HK");  // codes stay
    EXPECT_EQ(table->bodyCell(0, 1).text, "腾讯控股");
    EXPECT_EQ(table->bodyCell(0, profit).text, RankList::kMask);
    EXPECT_EQ(table->bodyCell(0, profit).color, plain);  // the mask in the default colour
    const QImage image = page.grab().toImage();
    const theme::PositionCardStyle& st = theme::AppTheme::of(&page).styles().positionCard;
    EXPECT_EQ(image.pixelColor(image.width() - 3, int(st.barHeight)), st.divider);
    EXPECT_EQ(image.pixelColor(3, 2), st.background);
    owned.reset();
    vm.reset();
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::tables
