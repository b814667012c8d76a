// The symbol menu entries: watchlist membership and its group sub-menu,
// the detail entry's positioning and side-bar switch, fast trade behind the
// trading-account check, and the click counted on every tap.
#include "../../main/click_records.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/current_stock/watchlist_actions.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/providers/account_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/models/account.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class FakeActions final : public WatchlistActions {
public:
  QStringList members;
  std::vector<WatchlistGroupChoice> stockGroups;
  std::vector<WatchlistGroupChoice> fundGroups;
  mutable std::vector<bool> askedStocks;
  std::vector<std::pair<QStringList, std::optional<int>>> added;
  std::vector<QStringList> removed;

  [[nodiscard]] bool containAsset(const QString& id) const override { return members.contains(id, Qt::CaseInsensitive); }
  QCoro::Task<bool> fetchAssetWatchlisted(QString id) override { co_return containAsset(id); }
  [[nodiscard]] std::vector<WatchlistGroupChoice> customGroups(bool stocks) const override {
    askedStocks.push_back(stocks);
    return stocks ? stockGroups : fundGroups;
  }
  QCoro::Task<bool> addWatchlist(QWidget*, QStringList ids, std::optional<int> group) override {
    added.emplace_back(ids, group);
    co_return true;
  }
  QCoro::Task<bool> removeWatchlist(QWidget*, QStringList ids) override {
    removed.push_back(ids);
    co_return true;
  }
};

std::vector<WatchlistGroupChoice> groups(int n) {
  std::vector<WatchlistGroupChoice> out;
  for (int i = 0; i < n; ++i) out.push_back({.groupId = 100 + i, .name = QStringLiteral("组%1").arg(i)});
  return out;
}

class MenuUtilTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    WatchlistActions::install(&actions);
  }
  void TearDown() override {
    WatchlistActions::install(nullptr);
    MenuUtil::setFastTradeOpeners({});
    qorvi::test::drainEvents();
  }

  FakeActions actions;
  QWidget context;
};

TEST_F(MenuUtilTest, TheWatchlistEntryRemovesAMemberAndOffersTheCustomGroupsOfItsKind) {
  main::test::ClickRecords records;
  actions.members = {QStringLiteral("00700.HK")};
  auto remove = MenuUtil::createWatchStockItem(&context, QStringLiteral("00700.hk"));
  ASSERT_TRUE(remove.has_value());
  EXPECT_EQ(remove->title, "删除自选");
  EXPECT_TRUE(remove->willCloseDialog);
  EXPECT_FALSE(remove->hasSubItems());
  remove->onItemTap();
  qorvi::test::drainEvents();
  ASSERT_EQ(actions.removed.size(), 1U);
  EXPECT_EQ(actions.removed[0], QStringList{"00700.hk"});
  EXPECT_EQ(records.keys(), QStringList{"clickMenuDeleteSelfSelect"});

  struct Row {
    const char* id;
    int custom;
    bool stocks;
    int columns;
  };
  const std::vector<Row> rows{{"AAPL.US", 0, true, 1}, {"AAPL.US", 9, true, 1}, {"AAPL.US", 10, true, 2},
                              {"HK0000447943", 3, false, 1}};
  for (const Row& row : rows) {
    actions.askedStocks.clear();
    (row.stocks ? actions.stockGroups : actions.fundGroups) = groups(row.custom);
    const auto add = MenuUtil::createWatchStockItem(&context, QString::fromLatin1(row.id));
    ASSERT_TRUE(add.has_value());
    EXPECT_EQ(add->title, "添加自选") << row.id;
    EXPECT_FALSE(add->willCloseDialog);
    EXPECT_EQ(actions.askedStocks, std::vector<bool>{row.stocks}) << row.id;
    ASSERT_EQ(add->subItems->size(), static_cast<std::size_t>(row.custom + 1));
    EXPECT_EQ(add->subItems->front().title, "默认分组");
    EXPECT_EQ(add->subItems->front().dividerBottom, row.custom > 0) << row.custom;
    EXPECT_EQ(add->subItemColumnCount, row.columns) << row.custom;
    for (const menu::DTMenuSubItem& sub : *add->subItems) EXPECT_FALSE(sub.isSelect);
  }
  // The default entry adds without a group, a custom one to that group.
  actions.stockGroups = groups(2);
  const auto add = MenuUtil::createWatchStockItem(&context, QStringLiteral("AAPL.US"));
  (*add->subItems)[0].onTap();
  (*add->subItems)[2].onTap();
  qorvi::test::drainEvents();
  ASSERT_EQ(actions.added.size(), 2U);
  EXPECT_EQ(actions.added[0].second, std::nullopt);
  EXPECT_EQ(actions.added[1].second, 101);
  EXPECT_EQ(actions.added[1].first, QStringList{"AAPL.US"});
  // Adding is not counted.
  EXPECT_EQ(records.keys(), QStringList{"clickMenuDeleteSelfSelect"});

  // Without a bound watchlist the entry is left out.
  WatchlistActions::install(nullptr);
  EXPECT_FALSE(MenuUtil::createWatchStockItem(&context, QStringLiteral("AAPL.US")).has_value());
  EXPECT_EQ(MenuUtil::symbolMenu(&context, QStringLiteral("AAPL.US")).size(), 2U);
}

TEST_F(MenuUtilTest, TheDetailEntryPositionsAndSwitchesHomeUnlessTheHomePageIsOpen) {
  main::test::ClickRecords records;
  auto& nav = main_layout::MainLayoutNavigator::shared();
  CurrentStockManager& current = CurrentStockManager::instance();
  std::vector<bool> positioned;
  streams::Subscription positions =
      current.positioningStream().listen([&positioned](const bool& p) { positioned.push_back(p); });

  nav.setActiveBarKey(QStringLiteral("trade"));
  menu::DTMenuItem detail = MenuUtil::createSymbolDetailItem(&context, QStringLiteral("00005.HK"));
  EXPECT_EQ(detail.title, "查看报价详情");
  EXPECT_TRUE(detail.willCloseDialog);
  detail.onItemTap();
  qorvi::test::drainEvents();
  EXPECT_EQ(current.symbol(), "00005.HK");
  EXPECT_EQ(nav.activeBarKey(), "home");
  EXPECT_EQ(positioned, std::vector<bool>{true});

  MenuUtil::createFundDetailItem(&context, QStringLiteral("HK0000447943")).onItemTap();
  qorvi::test::drainEvents();
  EXPECT_EQ(current.symbol(), "HK0000447943");
  EXPECT_EQ(positioned.size(), 1U) << "no positioning on the home page";
  EXPECT_EQ(records.keys(), (QStringList{"clickMenuShowSymbolDetail", "clickMenuShowSymbolDetail"}));
  ASSERT_EQ(records.clicks().size(), 2U);
  EXPECT_EQ(records.clicks()[1].value("page", ""), "main/self_select");
  EXPECT_EQ(records.clicks()[1].value("element", ""), "点击右键菜单查看报价");
  positions.cancel();
}

TEST_F(MenuUtilTest, FastTradeWaitsForTheTradingAccountAndOpensTheWindowOfItsKind) {
  main::test::ClickRecords records;
  auto& accounts = providers::AccountManager::shared();
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("80000001");
  accounts.updateAccountList({account});
  accounts.updateCurrentAccount(accounts.getAccount(QStringLiteral("80000001")));
  const auto saved = providers::AccountManager::hooks().showModalTradeLogin;
  int offered = 0;
  bool signIn = false;
  providers::AccountManager::hooks().showModalTradeLogin = [&](QWidget*, providers::AccountPtr a) -> QCoro::Task<bool> {
    ++offered;
    if (signIn) a->updateSession(qorvi::test::now(), QStringLiteral("s-1"));
    co_return true;
  };
  QStringList fast;
  QStringList grey;
  MenuUtil::setFastTradeOpeners({.fastTrade = [&fast](const QString& s) { fast << s; },
                                 .tradeGrey = [&grey](const QString& s) { grey << s; }});
  CurrentStockManager& current = CurrentStockManager::instance();
  current.updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});

  // Cancelled login: counted, nothing opened, the security unchanged.
  menu::DTMenuItem deal = MenuUtil::createQuickDealItem(&context, QStringLiteral("00005.HK"));
  EXPECT_EQ(deal.title, "快速交易");
  deal.onItemTap();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return offered == 1; }));
  qorvi::test::drainEvents();
  EXPECT_TRUE(fast.isEmpty());
  EXPECT_EQ(current.symbol(), "00700.HK");
  EXPECT_EQ(records.keys(), QStringList{"clickMenuQuickDeal"});

  signIn = true;
  deal.onItemTap();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !fast.isEmpty(); }));
  EXPECT_EQ(fast, QStringList{"00005.HK"});
  EXPECT_EQ(current.symbol(), "00005.HK");
  // The current security in another case: nothing changes, the window opens at once.
  const quint64 key = current.key();
  MenuUtil::createQuickDealItem(&context, QStringLiteral("00005.hk")).onItemTap();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return fast.size() == 2; }));
  EXPECT_EQ(current.key(), key);
  EXPECT_EQ(offered, 2);

  // Unset openers: logged, nothing opened, nothing thrown.
  MenuUtil::setFastTradeOpeners({});
  MenuUtil::createQuickDealItem(&context, QStringLiteral("00005.HK")).onItemTap();
  qorvi::test::drainEvents();
  EXPECT_EQ(fast.size(), 2);
  EXPECT_TRUE(grey.isEmpty());
  EXPECT_EQ(records.keys().count(QStringLiteral("clickMenuQuickDeal")), 4);
  providers::AccountManager::hooks().showModalTradeLogin = saved;
  accounts.resetForTesting();
}

}  // namespace
}  // namespace qorvi::module
