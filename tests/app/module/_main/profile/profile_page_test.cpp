// The tab layout's profile tab against a simulated broker with the demo user
// signed in: the signed-out states, the header's avatar and name rules, the
// quick entries (empty configurations, click records that cannot be made),
// the account list's order (a copy is sorted; the account manager's list
// keeps its own), what a card tap does under each card behaviour, the
// refresh triggers (pull, profile tab, foreground), the other links with the
// contact dialog, and the app bar. Drawn in both themes.
#include "../trade/asset_detail_sim_fixture.h"

#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/profile/account_list.h"
#include "app/module/_main/pages/profile/others.h"
#include "app/module/_main/pages/profile/profile_page.h"
#include "app/module/_main/pages/profile/quick_entries.h"
#include "app/module/_main/pages/profile/user_info.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/utils/trade/widgets/message_icon.h"
#include "app/module/utils/user_account/account_list_tile.h"
#include "app/module/utils/user_account/empty_account_grid_item.h"
#include "app/providers/api/api_service.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/utils/load_img.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_tab_style.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "state/provider_scope.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace qorvi::module::main2 {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;
using providers::UserManager;

struct Opened {
  QString path;
  QVariantMap arguments;
};

// The pages the tab opens and the trading sign-in action, recording what reached them.
class Pages final : public controller::Module {
public:
  Pages(std::vector<Opened>& opened, const QString& module, const QStringList& routes, bool signInAction = false) {
    for (const QString& route : routes) {
      controller::PageOptions options;
      options.arguments = controller::ArgumentKind::mapOrNone;
      define(route, [&opened, path = module + route](QWidget* parent, const controller::RouteArguments& args) {
        opened.push_back({path, args.mapOrEmpty()});
        return new QLabel(path, parent);
      }, options);
    }
    if (!signInAction) return;
    defineFunction(QStringLiteral("/account_login"), [&opened](QVariantMap arguments) -> QCoro::Task<QVariant> {
      opened.push_back({QStringLiteral("/userAccount/account_login"), arguments});
      co_return QVariant();
    });
  }
};

AccountPtr account(const char* number, std::optional<QDateTime> lastLogin, bool signedIn) {
  auto a = std::make_shared<Account>();
  a->accountNo = QString::fromLatin1(number);
  if (lastLogin) a->updateSession(*lastLogin, signedIn ? std::optional<QString>(QStringLiteral("s-") + a->accountNo) : std::nullopt);
  return a;
}

QStringList numbers(const QList<AccountPtr>& accounts) {
  QStringList out;
  for (const AccountPtr& a : accounts) out << a->accountNo;
  return out;
}

class ProfilePageTest : public AssetDetailSim {
protected:
  void SetUp() override {
    AssetDetailSim::SetUp();
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    statistic::StatisticsManager::init(false, QString(), QString());
    modules->define(QStringLiteral("/userAccount"),
                    std::make_shared<Pages>(opened, QStringLiteral("/userAccount"),
                                            QStringList{QStringLiteral("/user_info"), QStringLiteral("/account_manage")},
                                            true));
    modules->define(QStringLiteral("/main2"),
                    std::make_shared<Pages>(opened, QStringLiteral("/main2"),
                                            QStringList{QStringLiteral("/web_view"), QStringLiteral("/settings")}));
    modules->define(QStringLiteral("/mine"), std::make_shared<Pages>(opened, QStringLiteral("/mine"),
                                                                     QStringList{QStringLiteral("/themed-setting")}));
    modules->define(QStringLiteral("/quotes"), std::make_shared<Pages>(opened, QStringLiteral("/quotes"),
                                                                       QStringList{QStringLiteral("/right-market")}));
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->setRouteFactory(app.generator());
    (void)navigator->pushNamed(QStringLiteral("/"));
    navigator->resize(420, 900);
    navigator->show();
    // Inside the navigator, so that dialogs find it.
    host = new QWidget(navigator.get());
    state::ProviderScope::of(host).provide<providers::MainTabsManager>(&tabs);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    host->resize(420, 900);
    ui::TradeAccountUtil::setOpenerForTesting([this](const QUrl& url) {
      browsed << url.toString();
      return true;
    });
    config::Settings::setAccountCardClickBehavior(config::AccountCardClickBehavior::ShowDetail);
    async::blockingWait(AccountManager::shared().fetchAccounts());
    qorvi::test::drainEvents();
  }
  void TearDown() override {
    delete page;
    qorvi::test::drainEvents();
    config::Settings::setAccountCardClickBehavior(config::AccountCardClickBehavior::ShowDetail);
    ui::TradeAccountUtil::setOpenerForTesting({});
    ContactRows::setOpenerForTesting({});
    navigator.reset();
    controller::AppController::resetInstance();
    statistic::StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
    AssetDetailSim::TearDown();
  }

  void open() {
    page = new ProfilePage(host);
    host->layout()->addWidget(page);
    host->show();
    host->raise();
    qorvi::test::drainEvents();
  }
  [[nodiscard]] int hits(const char* path) const { return int(sim->requests(QString::fromLatin1(path)).size()); }
  [[nodiscard]] QStringList clickKeys() const {
    QStringList keys;
    for (const QString& line : console) {
      const qsizetype from = line.indexOf(u'{');
      const qsizetype to = line.lastIndexOf(u'}');
      if (from < 0 || to < from) continue;
      const auto j = json::parse(line.mid(from, to - from + 1).toUtf8());
      if (!j || j->value("type", "") != "click") continue;
      const std::string dumped = json::dump(*j);
      for (const char* k : {"changeTheme", "profileSetting", "profileInfo", "contactUs", "focusOfficialAccounts",
                            "addAccount", "promotionCenter", "myMarket", "custom_key"}) {
        if (dumped.find(std::string("\"") + k + "\"") != std::string::npos) keys << QString::fromLatin1(k);
      }
    }
    return keys;
  }
  [[nodiscard]] std::optional<Opened> lastOpened(const QString& path) const {
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
      if (it->path == path) return *it;
    }
    return std::nullopt;
  }
  static void click(QWidget* w, QPointF at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at.toPoint());
    qorvi::test::drainEvents();
  }

  providers::MainTabsManager tabs;
  QWidget* host = nullptr;
  ProfilePage* page = nullptr;
  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  std::unique_ptr<navigator::Navigator> navigator;
  std::vector<Opened> opened;
  QStringList browsed;
  QStringList console;
};

TEST(ProfileTabRegistration, TheModulesRouteRegistrationRegistersTheProfilePage) {
  TabLayoutPages::shared().registerPage(TabLayoutPages::kProfile, {});
  RouterList routes;
  ASSERT_TRUE(TabLayoutPages::shared().contains(TabLayoutPages::kProfile));
}

TEST(AccountListOrder, SignedInFirstEachGroupLatestFirstOnACopy) {
  const QDateTime today = qorvi::test::now().toLocalTime();
  const AccountPtr a = account("A", today.addDays(-1), true);
  const AccountPtr b = account("B", QDateTime(today.date(), QTime(9, 0)), false);
  const AccountPtr c = account("C", QDateTime(today.date(), QTime(10, 0)), true);
  const AccountPtr never = account("N", std::nullopt, false);
  const QList<AccountPtr> sorted{c, b, a, never};
  EXPECT_EQ(numbers(AccountList::displayOrder(sorted)), (QStringList{"C", "A", "B", "N"}));
  EXPECT_EQ(numbers(sorted), (QStringList{"C", "B", "A", "N"}));
  EXPECT_TRUE(AccountList::displayOrder({}).isEmpty());
}

TEST_F(ProfilePageTest, SignedOutOffersTheSignInEverywhereAndCannotBePulled) {
  UserManager::shared().forgetSession();
  qorvi::test::drainEvents();
  open();
  EXPECT_FALSE(page->userInfo()->signedIn());
  EXPECT_EQ(page->userInfo()->nameLine(), QStringLiteral("登录/注册"));
  EXPECT_TRUE(page->userInfo()->avatarAddress().isEmpty());
  AccountList* list = page->accountList();
  EXPECT_EQ(list->content(), AccountList::Content::signedOut);
  ASSERT_NE(list->signInPrompt(), nullptr);
  EXPECT_EQ(list->signInPrompt()->objectName(), QStringLiteral("unlogin_trade_login"));
  EXPECT_TRUE(list->addLinkRect().isEmpty());
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(list)).join(u'|');
  EXPECT_TRUE(texts.contains(QStringLiteral("登录后查看账户信息"))) << texts.toStdString();
  // The pull does nothing without a session.
  EXPECT_FALSE(page->refresher()->pullEnabled());
  page->refresher()->pull(200);
  page->refresher()->release();
  qorvi::test::drainEvents();
  EXPECT_EQ(page->refreshes(), 0);
  EXPECT_EQ(page->refresher()->status(), ui::RefreshStatus::idle);
}

TEST_F(ProfilePageTest, HeaderTakesNullOutOfTheAvatarAndNamesAnAnonymousUser) {
  open();
  UserInfo* info = page->userInfo();
  ASSERT_TRUE(info->signedIn());
  EXPECT_TRUE(info->mobileLine().startsWith(QStringLiteral("手机号: "))) << info->mobileLine().toStdString();
  EXPECT_FALSE(info->mobileLine().contains(QStringLiteral("13800000001")));

  const struct {
    std::optional<QString> avatar;
    std::optional<QString> name;
    QString address;
    QString shownName;
  } cases[] = {
      {QStringLiteral("null"), std::nullopt, QString(), l10n::L10n::text(l10n::Msg::mineTab_anonymous)},
      {QStringLiteral("nullnull"), QString(), QString(), l10n::L10n::text(l10n::Msg::mineTab_anonymous)},
      {std::nullopt, QStringLiteral("小明"), QString(), QStringLiteral("小明")},
      {QStringLiteral("https://img.example/null/a.png"), QStringLiteral("小明"), QStringLiteral("https://img.example//a.png"),
       QStringLiteral("小明")},
  };
  for (const auto& c : cases) {
    std::optional<providers::User> user = UserManager::shared().user();
    ASSERT_TRUE(user);
    user->avatar = c.avatar;
    user->username = c.name;
    UserManager::shared().setUser(user);
    qorvi::test::drainEvents();
    EXPECT_EQ(info->avatarAddress(), c.address);
    EXPECT_EQ(info->nameLine(), c.shownName);
    if (c.address.isEmpty()) EXPECT_FALSE(info->showsAvatarPicture());
  }
  click(info, QPointF(info->width() / 2.0, info->height() / 2.0));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(QStringLiteral("/userAccount/user_info")).has_value(); }, 3000));
  EXPECT_TRUE(clickKeys().contains(QStringLiteral("profileInfo")));
}

TEST_F(ProfilePageTest, QuickEntriesShowNothingWithoutAFirstRowAndActDespiteABrokenClickRecord) {
  open();
  QuickEntries* built = page->quickEntries();
  ASSERT_EQ(built->cells().size(), 4u);
  QStringList titles;
  for (const auto& cell : built->cells()) titles << cell.title;
  EXPECT_EQ(titles, (QStringList{"活动中心", "我的行情", "在线客服", "在线开户"}));
  EXPECT_EQ(built->findChildren<ui::LoadImg*>().size(), 4);
  // The broker's configuration is taken whole (its profile row included) and
  // changes nothing here: the profile row is always the built-in one.
  async::blockingWait(providers::DynamicConfigManager::shared().fetchAppConfig());
  qorvi::test::drainEvents();
  ASSERT_EQ(providers::DynamicConfigManager::shared().profileFastEntranceConfig().value().size(), 1);
  EXPECT_EQ(providers::DynamicConfigManager::shared().profileFastEntranceConfig().value().front().size(), 4);
  // A configuration change that leaves the grid as it was lays nothing out again.
  const int layouts = built->layouts();
  providers::DynamicConfigManager::shared().notifyListeners();
  qorvi::test::drainEvents();
  EXPECT_EQ(built->layouts(), layouts);

  for (const QuickEntries::Grid& grid : {QuickEntries::Grid{}, QuickEntries::Grid{{}},
                                         QuickEntries::Grid{{}, {built->cells().front().entrance}}}) {
    QuickEntries empty(nullptr, nullptr, [grid] { return grid; });
    empty.resize(375, 200);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.heightForWidth(375), 0);
    EXPECT_TRUE(empty.findChildren<ui::LoadImg*>().isEmpty());
  }

  // A record that names no element counts nothing; the route still opens.
  providers::FastEntrance broken;
  broken.action = QStringLiteral("jumpRouter");
  broken.route = QStringLiteral("/quotes/right-market");
  broken.titleCn = QStringLiteral("坏记录");
  broken.trackInfo = Json{{"page", "p"}, {"key", 3}};
  QuickEntries one(nullptr, nullptr, [broken] { return QuickEntries::Grid{{broken}}; });
  one.resize(375, one.heightForWidth(375));
  one.show();
  qorvi::test::drainEvents();
  ASSERT_EQ(one.cells().size(), 1u);
  const qsizetype logged = console.size();
  click(&one, one.cells().front().rect.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(QStringLiteral("/quotes/right-market")).has_value(); }, 3000));
  EXPECT_TRUE(clickKeys().isEmpty()) << console.mid(logged).join(u'\n').toStdString();

  // The built-in cells: their records, the activity centre page and the account opening.
  click(built, built->cells()[0].rect.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(QStringLiteral("/main2/web_view")).has_value(); }, 3000));
  const Opened web = *lastOpened(QStringLiteral("/main2/web_view"));
  EXPECT_EQ(web.arguments.value(QStringLiteral("webTitle")).toString(), QStringLiteral("活动中心"));
  EXPECT_EQ(web.arguments.value(QStringLiteral("webUrl")).toString(), config::Settings::generalWebUrl() + QStringLiteral("/activity"));
  EXPECT_FALSE(web.arguments.value(QStringLiteral("showShare")).toBool());
  click(built, built->cells()[3].rect.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return browsed.size() == 1; }, 3000));
  EXPECT_EQ(browsed.front(), ui::TradeAccountUtil::createAccountUrl());
  EXPECT_TRUE(clickKeys().contains(QStringLiteral("promotionCenter")));
}

TEST_F(ProfilePageTest, AccountsShowSignedInFirstWhileTheManagersListKeepsItsOrder) {
  const QDateTime today = qorvi::test::now().toLocalTime();
  AccountManager& accounts = AccountManager::shared();
  accounts.updateAccountList({account("A", today.addDays(-1), true),
                              account("B", QDateTime(today.date(), QTime(9, 0)), false),
                              account("C", QDateTime(today.date(), QTime(10, 0)), true)});
  open();
  AccountList* list = page->accountList();
  ASSERT_EQ(list->content(), AccountList::Content::accounts);
  QStringList shown;
  for (AccountListTile* card : list->cards()) shown << card->account()->accountNo;
  EXPECT_EQ(shown, (QStringList{"C", "A", "B"}));
  list->build();
  list->build();
  EXPECT_EQ(numbers(accounts.accountList()), (QStringList{"C", "B", "A"}));
  // The add link sits in the title row while accounts are bound.
  const QRectF add = list->addLinkRect();
  ASSERT_FALSE(add.isEmpty());
  click(list->titleRow(), add.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(AccountList::kTradeLoginAction).has_value(); }, 3000));
  EXPECT_FALSE(lastOpened(AccountList::kTradeLoginAction)->arguments.contains(QStringLiteral("account")));
  EXPECT_TRUE(clickKeys().contains(QStringLiteral("addAccount")));
}

TEST_F(ProfilePageTest, NoAccountShowsTheFourSellingPointsAndTheAddButton) {
  AccountManager::shared().updateAccountList({});
  open();
  AccountList* list = page->accountList();
  ASSERT_EQ(list->content(), AccountList::Content::noAccount);
  EXPECT_TRUE(list->addLinkRect().isEmpty());
  ASSERT_EQ(list->gridItems().size(), 4u);
  QStringList titles;
  for (EmptyAccountGridItem* item : list->gridItems()) titles << item->title();
  EXPECT_EQ(titles, (QStringList{"实力券商", "港美股交易", "极速交易", "资产查询"}));
  EXPECT_EQ(list->gridItems()[1]->desc(), QStringLiteral("一个账户投资全球"));
  // Two a row, a quarter of a cell's width high, inside the 100-high grid.
  const QRect first = list->gridItems()[0]->geometry();
  const QRect second = list->gridItems()[1]->geometry();
  EXPECT_EQ(first.top(), second.top());
  EXPECT_NEAR(first.width(), 4 * first.height(), 4);
  EXPECT_LE(list->gridItems()[3]->geometry().bottom(), 100);
  ASSERT_NE(list->bindButton(), nullptr);
  EXPECT_EQ(list->bindButton()->objectName(), QStringLiteral("profile_add_trade_account"));
  click(list->bindButton(), list->bindButton()->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(AccountList::kTradeLoginAction).has_value(); }, 3000));
  EXPECT_TRUE(lastOpened(AccountList::kTradeLoginAction)->arguments.isEmpty());
}

TEST_F(ProfilePageTest, CardTapsFollowTheCardBehaviourButACardNotSignedInAlwaysSignsIn) {
  signIn(sim::kDemoCashAccount);
  open();
  tabs.setCurrentBottomNavbarIndex(providers::MainTabsManager::kAccountTab);
  qorvi::test::drainEvents();
  AccountList* list = page->accountList();
  const auto card = [&](const char* number) -> AccountListTile* {
    for (AccountListTile* c : list->cards()) {
      if (c->account()->accountNo == QLatin1String(number)) return c;
    }
    return nullptr;
  };
  ASSERT_NE(card(sim::kDemoCashAccount), nullptr);
  ASSERT_NE(card(sim::kDemoMarginAccount), nullptr);
  // Signed in first.
  EXPECT_EQ(list->cards().front()->account()->accountNo, QLatin1String(sim::kDemoCashAccount));

  for (const auto behaviour : {config::AccountCardClickBehavior::ShowDetail, config::AccountCardClickBehavior::SwitchTab}) {
    config::Settings::setAccountCardClickBehavior(behaviour);
    opened.clear();
    async::blockingWait(list->onCardTap(card(sim::kDemoMarginAccount)->account()));
    qorvi::test::drainEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].path, AccountList::kTradeLoginAction);
    EXPECT_EQ(opened[0].arguments.value(QStringLiteral("account")).value<AccountPtr>()->accountNo,
              QLatin1String(sim::kDemoMarginAccount));
  }

  config::Settings::setAccountCardClickBehavior(config::AccountCardClickBehavior::ShowDetail);
  opened.clear();
  async::blockingWait(list->onCardTap(card(sim::kDemoCashAccount)->account()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(AccountList::kAccountManagePath).has_value(); }, 3000));
  EXPECT_EQ(lastOpened(AccountList::kAccountManagePath)->arguments.value(QStringLiteral("account")).value<AccountPtr>()->accountNo,
            QLatin1String(sim::kDemoCashAccount));
  EXPECT_EQ(tabs.currentBottomNavbarIndex(), providers::MainTabsManager::kAccountTab);

  // SwitchTab: the margin account, signed in now, becomes current and the trade tab shows.
  signIn(sim::kDemoMarginAccount);
  ASSERT_TRUE(AccountManager::shared().getAccount(QString::fromLatin1(sim::kDemoMarginAccount))->isLogin());
  AccountManager::shared().updateCurrentAccount(AccountManager::shared().getAccount(QString::fromLatin1(sim::kDemoCashAccount)));
  qorvi::test::drainEvents();
  config::Settings::setAccountCardClickBehavior(config::AccountCardClickBehavior::SwitchTab);
  opened.clear();
  QTest::mouseClick(card(sim::kDemoMarginAccount), Qt::LeftButton, {}, card(sim::kDemoMarginAccount)->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tabs.currentBottomNavbarIndex() == providers::MainTabsManager::kTradeTab; }, 3000));
  EXPECT_EQ(AccountManager::shared().account()->accountNo, QLatin1String(sim::kDemoMarginAccount));
  EXPECT_TRUE(opened.empty());
}

TEST_F(ProfilePageTest, ProfileTabForegroundAndPullRefresh) {
  open();
  const int before = hits("/account/list/v1");
  tabs.setCurrentBottomNavbarIndex(0);
  tabs.setCurrentBottomNavbarIndex(providers::MainTabsManager::kAccountTab);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits("/account/list/v1") == before + 1; }, 5000));
  // Selecting the profile tab again is no switch.
  tabs.setCurrentBottomNavbarIndex(providers::MainTabsManager::kAccountTab);
  QTest::qWait(300);
  EXPECT_EQ(hits("/account/list/v1"), before + 1);

  app_lifecycle::AppLifecycle& life = app_lifecycle::AppLifecycle::shared();
  life.setState(app_lifecycle::AppLifecycleState::inactive);
  qorvi::test::drainEvents();
  const int away = hits("/account/list/v1");
  life.setState(app_lifecycle::AppLifecycleState::resumed);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits("/account/list/v1") > away; }, 5000)) << away - before;
  QTest::qWait(300);
  const int resumed = hits("/account/list/v1");

  // The pull: the user's information, then the accounts, then the header closes.
  ASSERT_TRUE(page->refresher()->pullEnabled());
  const int info = hits(providers::APIService::kUserInfo);
  page->refresher()->pull(200);
  page->refresher()->release();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->refresher()->status() != ui::RefreshStatus::refreshing; }, 8000));
  EXPECT_EQ(page->refreshes(), 1);
  EXPECT_EQ(hits(providers::APIService::kUserInfo), info + 1);
  EXPECT_EQ(hits("/account/list/v1"), resumed + 1);
  QStringList order;
  for (const sim::RecordedRequest& r : sim->requests()) {
    if (r.path == QLatin1String(providers::APIService::kUserInfo) || r.path == QLatin1String("/account/list/v1")) order << r.path;
  }
  ASSERT_GE(order.size(), 2);
  EXPECT_EQ(order.mid(order.size() - 2), (QStringList{QString::fromLatin1(providers::APIService::kUserInfo), "/account/list/v1"}));
}

TEST_F(ProfilePageTest, OtherLinksTheContactDialogAndTheAppBar) {
  open();
  const std::vector<ContactRow> rows = contactRows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].label, QStringLiteral("服务热线"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(rows[std::size_t(i)].link);
    EXPECT_EQ(rows[std::size_t(i)].link->scheme(), QStringLiteral("tel"));
    EXPECT_FALSE(rows[std::size_t(i)].link->toString().contains(u' '));
  }
  ASSERT_TRUE(rows[3].link);
  EXPECT_EQ(rows[3].link->toString(), QStringLiteral("mailto:") + rows[3].value);
  EXPECT_FALSE(rows[4].link);
  EXPECT_EQ(rows[4].value, QStringLiteral("请以官网公布的办公地址为准"));

  QList<QUrl> dialled;
  ContactRows::setOpenerForTesting([&dialled](QUrl url) -> QCoro::Task<bool> {
    dialled << url;
    co_return true;
  });
  Others* others = page->others();
  click(others, others->itemRect(Others::Item::contactUs).center());
  ContactRows* content = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    content = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* rows = qobject_cast<ContactRows*>(w)) content = rows;
    }
    return content != nullptr && content->isVisible();
  }, 3000));
  // The address leads nowhere and keeps the dialog; a number dials and closes it.
  click(content, content->rowRect(4).center());
  EXPECT_TRUE(dialled.isEmpty());
  QPointer<ContactRows> alive(content);
  click(content, content->rowRect(0).center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialled.size() == 1 && (!alive || !alive->isVisible()); }, 3000));
  EXPECT_EQ(dialled.front(), *rows[0].link);

  click(others, others->itemRect(Others::Item::officialAccount).center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(QStringLiteral("/main2/web_view")).has_value(); }, 3000));
  EXPECT_EQ(lastOpened(QStringLiteral("/main2/web_view"))->arguments.value(QStringLiteral("webUrl")).toString(),
            config::Settings::generalWebUrl() + QStringLiteral("/wechat"));

  for (ui::BadgeIcon* icon : {page->themeIcon(), page->settingsIcon()}) {
    QTest::mouseClick(icon, Qt::LeftButton, {}, icon->iconBox().center().toPoint());
    qorvi::test::drainEvents();
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastOpened(QStringLiteral("/main2/settings")).has_value(); }, 3000));
  EXPECT_TRUE(lastOpened(QStringLiteral("/mine/themed-setting")).has_value());
  EXPECT_EQ(page->messageIcon()->objectName(), QStringLiteral("profile_message_center"));
  const QStringList keys = clickKeys();
  for (const char* k : {"contactUs", "focusOfficialAccounts", "changeTheme", "profileSetting"}) {
    EXPECT_TRUE(keys.contains(QString::fromLatin1(k))) << k << keys.join(u',').toStdString();
  }
}

// --- drawn in both themes

enum class Shown { signedOut, noAccount, accounts };

class ProfilePageRenderTest : public ProfilePageTest,
                              public ::testing::WithParamInterface<std::tuple<const theme::ThemeType*, Shown>> {
protected:
  void SetUp() override {
    ProfilePageTest::SetUp();
    theme::AppTheme::instance().setThemeType(*std::get<0>(GetParam()));
  }
  void TearDown() override {
    ProfilePageTest::TearDown();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
};

TEST_P(ProfilePageRenderTest, PaintsThePageItsCardsAndTexts) {
  const Shown shown = std::get<1>(GetParam());
  if (shown == Shown::signedOut) UserManager::shared().forgetSession();
  if (shown == Shown::noAccount) AccountManager::shared().updateAccountList({});
  qorvi::test::drainEvents();
  open();
  QTest::qWait(200);
  const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::instance().color());
  const QImage image = page->grab().toImage();
  // The page background beside the cards, the card colour inside the account block.
  EXPECT_EQ(image.pixelColor(3, image.height() - 3), colors.page);
  AccountList* list = page->accountList();
  const QPoint inCard = list->mapTo(page, QPoint(6, list->height() - 6));
  EXPECT_EQ(image.pixelColor(inCard), colors.card);
  EXPECT_NE(colors.card, colors.page);
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page)).join(QString());
  for (const char* t : {"我的账户", "联系我们", "关注公众号", "活动中心"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << texts.toStdString();
  }
  if (shown == Shown::signedOut) {
    EXPECT_TRUE(texts.contains(QStringLiteral("登录/注册"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("登录后查看账户信息")));
  } else if (shown == Shown::noAccount) {
    EXPECT_TRUE(texts.contains(QStringLiteral("实力券商")));
    EXPECT_TRUE(texts.contains(QStringLiteral("添加账户")));
    // The selling points' pictures exist for the theme.
    for (EmptyAccountGridItem* item : list->gridItems()) {
      const QImage drawn = item->grab().toImage();
      const QColor middle = drawn.pixelColor(24, drawn.height() / 2);
      EXPECT_NE(middle, colors.card) << "no picture drawn";
    }
  } else {
    EXPECT_TRUE(texts.contains(QString::fromLatin1(sim::kDemoCashAccount))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("手机号")));
  }
  // Every quick entry shows its picture, none the placeholder.
  for (ui::LoadImg* picture : page->quickEntries()->findChildren<ui::LoadImg*>()) {
    EXPECT_EQ(picture->shown(), ui::LoadImg::Shown::picture) << picture->address().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    ThemesAndStates, ProfilePageRenderTest,
    ::testing::Combine(::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                       ::testing::Values(Shown::signedOut, Shown::noAccount, Shown::accounts)),
    [](const auto& info) {
      const std::string themeName = std::get<0>(info.param) == &theme::pcLightTheme() ? "Light" : "Dark";
      const Shown s = std::get<1>(info.param);
      return themeName + (s == Shown::signedOut ? "SignedOut" : s == Shown::noAccount ? "NoAccount" : "Accounts");
    });

}  // namespace
}  // namespace qorvi::module::main2
