// The IPO window's description read from its start arguments (tolerantly),
// the first page, title, state objects and method groups it answers, and
// the wire forms of the opener's arguments and of the group's data.
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_page.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_page.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_detail.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/module/ipo/window_info.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/ipo/after_login_flow.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/module/utils/ipo/ipo_window_method.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/ipo/available_item.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::ipo {
namespace {

const Json kItem = Json{{"stockCode", "01234"}, {"stockName", "新股"}, {"isEffect", "1"}};

std::shared_ptr<IPOWindowInfo> create(const char* text) { return ipoWindowInfoCreator(*json::parse(std::string(text))); }

TEST(IpoWindowInfo, StartArgumentsReadTolerantly) {
  struct Case {
    const char* arguments;
    const char* entryType;
    std::optional<int> tabIndex;
    IPOWindowInfo::Entry entry;
    const char* title;
  };
  using E = IPOWindowInfo::Entry;
  const Case cases[] = {
      {R"({"type":"ipo_center"})", "center", std::nullopt, E::center, "新股中心"},
      {R"({"type":"ipo_center","tabIndex":"2"})", "center", 2, E::center, "新股中心"},
      {R"({"type":"ipo_center","tabIndex":3.9})", "center", 3, E::center, "新股中心"},
      {R"({"type":"ipo_center","tabIndex":true})", "center", 1, E::center, "新股中心"},
      {R"({"type":"ipo_center","tabIndex":"two"})", "center", std::nullopt, E::center, "新股中心"},
      {R"({"type":"ipo_center","tabIndex":[2]})", "center", std::nullopt, E::center, "新股中心"},
      {R"({"type":"ipo_center","entryType":null})", "center", std::nullopt, E::center, "新股中心"},
      {R"({"type":"ipo_center","entryType":"apply","stockCode":"01234","availableItem":{"stockCode":"01234"}})",
       "apply", std::nullopt, E::apply, "新股中心"},
      {R"({"type":"ipo_center","entryType":"apply","stockCode":"01234"})", "apply", std::nullopt, E::center,
       "新股中心"},
      {R"({"type":"ipo_center","entryType":"apply","stockCode":"01234","availableItem":"{}"})", "apply",
       std::nullopt, E::center, "新股中心"},
      {R"({"type":"ipo_center","entryType":"record","orderNumber":7,"stockCode":"01234","stockName":"名"})",
       "record", std::nullopt, E::record, "认购详情"},
      {R"({"type":"ipo_center","entryType":"record","orderNumber":"7","stockCode":"01234"})", "record",
       std::nullopt, E::center, "认购详情"},
      {R"({"type":"ipo_center","entryType":5})", "5", std::nullopt, E::center, "新股中心"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto info = create(c.arguments);
    EXPECT_EQ(info->type(), "ipo_center");
    EXPECT_EQ(info->entryType(), QString::fromUtf8(c.entryType));
    EXPECT_EQ(info->tabIndex(), c.tabIndex);
    EXPECT_EQ(info->entry(), c.entry);
    EXPECT_EQ(info->title(nullptr), QString::fromUtf8(c.title));
  }
  EXPECT_EQ(create(R"({"entryType":"record","orderNumber":7,"stockCode":1234,"stockName":false})")->stockName(),
            QStringLiteral("false"));
}

TEST(IpoWindowInfo, TheCentresTabIsOneOfItsFourElseTheSubscribableList) {
  EXPECT_EQ(ipoCenterTab(std::nullopt), 1);
  EXPECT_EQ(ipoCenterTab(0), 0);
  EXPECT_EQ(ipoCenterTab(3), 3);
  EXPECT_EQ(ipoCenterTab(4), 1);
  EXPECT_EQ(ipoCenterTab(-1), 1);
}

TEST(IpoWindowInfo, TheFirstPageFollowsTheEntry) {
  QWidget host;
  {
    const auto info = create(R"({"type":"ipo_center","entryType":"apply","stockCode":"01234","availableItem":{}})");
    std::unique_ptr<QWidget> page(info->windowEntry(&host));
    auto* form = qobject_cast<IpoOfferingPage*>(page.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->viewModel().stockCode(), QStringLiteral("01234.hk"));
  }
  {
    const auto info = create(R"({"entryType":"record","orderNumber":"7","stockCode":"01234","stockName":"名"})");
    std::unique_ptr<QWidget> page(info->windowEntry(&host));
    auto* record = qobject_cast<IpoRecordDetail*>(page.get());
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->showAppBar()) << "the window's title row stands for it";
  }
  for (const char* centre : {R"({"entryType":"apply","stockCode":"01234"})", R"({"tabIndex":9})", R"({})"}) {
    SCOPED_TRACE(centre);
    std::unique_ptr<QWidget> page(create(centre)->windowEntry(&host));
    EXPECT_NE(qobject_cast<IpoCenterPage*>(page.get()), nullptr);
  }
}

TEST(IpoWindowInfo, ItsThreeGroupsAndSixStateObjects) {
  const auto info = create(R"({"type":"ipo_center"})");
  const window::MethodGroupTable groups = info->methodGroups();
  QStringList names;
  for (const auto& [name, group] : groups) names << name;
  EXPECT_EQ(names, (QStringList{QStringLiteral("ChangeNotifierShared"), QStringLiteral("ipo_window_wmg"),
                                QStringLiteral("quote_server")}));
  EXPECT_EQ(groups.at(quote::QuoteMWHelper::kGroup), quote::QuoteMWHelper::shared());
  EXPECT_NE(std::dynamic_pointer_cast<window::ChangeNotifierWMethod>(groups.at(window::ChangeNotifierWMethod::kGroup)),
            nullptr);

  QWidget root;
  state::ProviderScope& scope = state::ProviderScope::of(&root);
  info->provide(scope);
  EXPECT_EQ(state::maybeRead<watchlist::WatchlistManager>(&root), &watchlist::WatchlistManager::shared());
  EXPECT_EQ(state::maybeRead<CurrentStockManager>(&root), &CurrentStockManager::instance());
  EXPECT_EQ(state::maybeRead<providers::DynamicConfigManager>(&root), &providers::DynamicConfigManager::shared());
  EXPECT_EQ(state::maybeRead<providers::PermissionManager>(&root), &providers::PermissionManager::shared());
  EXPECT_EQ(state::maybeRead<providers::AccountManager>(&root), &providers::AccountManager::shared());
  EXPECT_EQ(state::maybeRead<quote::GreyMarketQuoteProvider>(&root), &quote::GreyMarketQuoteProvider::shared());
}

TEST(IpoWindowInfo, TheKindIsRegistered) {
  registerIpoWindow();
  EXPECT_TRUE(window::WindowManager::instance().isRegistered(QStringLiteral("ipo_center")));
}

TEST(IpoWindowWireForms, ArgumentsAndMethodDataKeepTheirKeysInOrder) {
  const auto item = quote::ipo::AvailableItem::fromJson(kItem);
  EXPECT_EQ(json::dump(IPOWindow::centerArguments(std::nullopt)), R"({"type":"ipo_center"})");
  EXPECT_EQ(json::dump(IPOWindow::centerArguments(2)), R"({"type":"ipo_center","tabIndex":2})");
  EXPECT_EQ(json::dump(IPOWindow::applyArguments(QStringLiteral("01234"), item)),
            R"({"type":"ipo_center","entryType":"apply","stockCode":"01234","availableItem":)" +
                json::dump(item.toJson()) + "}");
  EXPECT_EQ(json::dump(IPOWindow::recordArguments(QStringLiteral("7"), QStringLiteral("01234"), QStringLiteral("名"))),
            R"({"type":"ipo_center","entryType":"record","orderNumber":"7","stockName":"名","stockCode":"01234"})");
  EXPECT_EQ(json::dump(IPOWindowMethod::centerData(std::nullopt)), R"({"index":null})");
  EXPECT_EQ(json::dump(IPOWindowMethod::centerData(2)), R"({"index":2})");
  EXPECT_EQ(json::dump(IPOWindowMethod::applyData(item, QStringLiteral("01234"))),
            R"({"stockCode":"01234","item":)" + json::dump(item.toJson()) + "}");
  EXPECT_EQ(json::dump(IPOWindowMethod::recordDetailData(QStringLiteral("7"), QStringLiteral("01234"),
                                                         QStringLiteral("名"))),
            R"({"stockCode":"01234","orderNumber":"7","stockName":"名"})");

  const window::WindowOptions options = IPOWindow::windowOptions();
  EXPECT_EQ(options.size, QSize(380, 725));
  EXPECT_EQ(options.minimumSize, QSize(380, 725));
  EXPECT_EQ(options.maximumSize, QSize(570, 1087));
  EXPECT_TRUE(options.center);
  EXPECT_EQ(options.fullScreenable, false);
  EXPECT_EQ(options.resizable, true);
  EXPECT_FALSE(options.aspectRatio.has_value());
}

TEST(AfterLoginFlow, WaitsForTheBoundFlowAndNotAtAllUnbound) {
  AfterLoginFlow::bind({});
  bool done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await AfterLoginFlow::wait();
    done = true;
  });
  EXPECT_TRUE(done);

  async::Completer<void> flow;
  AfterLoginFlow::bind([future = flow.future()]() -> QCoro::Task<void> { co_await future; });
  done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await AfterLoginFlow::wait();
    done = true;
  });
  EXPECT_FALSE(done);
  flow.complete();
  EXPECT_TRUE(done);
  AfterLoginFlow::bind({});
}

}  // namespace
}  // namespace qorvi::module::ipo
