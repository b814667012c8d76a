// The fund tab in the signed-in shell (shell_x11_fixture.h) against the
// simulated broker over TLS, driven through xdotool; its browser windows are
// real ones. A new user's road: the side bar's "行情", the "基金" tab, the
// "货币型" chip and "确定" (one request, the "7日年化" column), the divider
// dragged past both ends, a fund row's menu and its "申购" window, the fold
// arrows; F10 on ETFs; and a real broker page calling "toFundQuotePage".
#include "../../../shell_x11_fixture.h"
#include "app/config/web_settings.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_container.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_page.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"
#include "app/module/main/pages/quote/index/mixed_detail.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/core/window/window_manager.h"
#include "app/widgets/chips/multi_choose_button_group.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "async/spawn.h"
#include "simulator/user_book.h"
#include "support/web_page_test.h"
#include "webview/cef_web_view_controller.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::AccountManager;
using qorvi::test::MainWindowApp;
using qorvi::test::waitUntil;
using qorvi::test::xdotool;
using window::WindowManager;

const bool kWebPages = qorvi::test::prepareWebPages();

constexpr int kWaitMs = 30000;
const QString kBasic = QStringLiteral("/fundInfo/basic");
const QString kAccount = QStringLiteral("63000081");
const QString kJumpPage = QStringLiteral("/wv/fund-jump");

// A broker page that opens the fund tab on equity and bond funds, sorted by
// the one-year return, through the script bridge.
constexpr char kJumpHtml[] = R"HTML(<title>wait</title><script>
pc_bridge.registerCallback('j', function () { document.title = 'jumped'; });
pc_bridge.sendMessage('toFundQuotePage', 'j',
  JSON.stringify([{baseTypes: ['2', '3'], sortKey: 'return1Yr', sortType: 'DESC'}]));
</script>)HTML";

class FundFilterShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, kWebPages, [](sim::Simulator& s, sim::UserBook& users) {
                  sim::UserBook::BookAccount account;
                  account.accountNo = kAccount;
                  account.password = QStringLiteral("pw-") + kAccount;
                  users.user(MainWindowApp::kMobile)->accounts.append(account);
                  s.route(sim::Service::web, kJumpPage, [](const sim::RecordedRequest&) {
                    return sim::HttpReply::raw(200, QByteArray(kJumpHtml), "text/html; charset=utf-8");
                  });
                }});
    if (!started()) return;
    // "申购" asks for a signed-in trading account first.
    AccountManager& accounts = AccountManager::shared();
    ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; }, MainWindowApp::kStartTimeoutMs));
    ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
  }
  static void TearDownTestSuite() {
    if (started()) window::wtest::await(webview::closeAllWebViewWindows());
    stopShell();
  }

  static QuoteIndexContainer* centre() { return view().findChild<QuoteIndexContainer*>(); }
  static QuoteIndexPage* centrePage() { return centre() ? centre()->page() : nullptr; }
  static FundFilterContainer* fundTab() { return view().findChild<FundFilterContainer*>(); }
  static FundFilterPage* fundPage() { return fundTab() ? fundTab()->page() : nullptr; }
  static FundFilterViewModel& funds() { return fundTab()->model(); }

  // The side bar's "行情", as the user clicks it.
  static void openMarket() {
    ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("market")));
    ASSERT_TRUE(waitUntil([] { return centrePage() != nullptr && centrePage()->isVisible(); }, kWaitMs));
    EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("market"));
  }
  // The top bar's "基金": the screener with the whole book and its companies.
  static void openFundTab() {
    ui::CustomTabBar* tabs = centrePage()->topBar()->tabBar();
    const int fund = static_cast<int>(core::QuoteTabCategory::fund);
    ASSERT_EQ(tabs->options().tabs.value(fund), QStringLiteral("基金"));
    clickOn(tabs, tabs->tabRect(fund).center().toPoint());
    ASSERT_TRUE(waitUntil([] { return fundPage() != nullptr && fundPage()->isVisible(); }, kWaitMs));
    ASSERT_TRUE(waitUntil([] { return funds().rowCount() > 0 && !funds().isFetching() && funds().hasPageJumpListener(); },
                          kWaitMs));
    ASSERT_TRUE(waitUntil([] { return fundPage()->chips(FundFilterViewModel::company) != nullptr; }, kWaitMs));
    EXPECT_EQ(centre()->viewModel().store().currentTab.value(), core::QuoteTabCategory::fund);
  }
  static void clickChip(int group, const QString& key) {
    ui::MultiChooseButtonGroup* chips = fundPage()->chips(group);
    ASSERT_NE(chips, nullptr);
    int index = -1;
    for (int i = 0; i < chips->chips().size(); ++i) {
      if (chips->chips()[i].value == key) index = i;
    }
    ASSERT_GE(index, 0) << key.toStdString();
    // The group grows to its height in an animation: click once the cell stands inside it.
    ASSERT_TRUE(waitUntil([&] { return QRectF(chips->rect()).contains(chips->gridLayout().cellRect(index, chips->width())); }));
    qorvi::test::drainEvents();
    clickOn(chips, chips->gridLayout().cellRect(index, chips->width()).center().toPoint());
  }
  static QStringList activeKeys(int group) {
    QStringList keys;
    for (const FundFilterOption& o : funds().filterGroups().at(std::size_t(group))) {
      if (o.isActive()) keys << o.key;
    }
    return keys;
  }
  static QStringList fields() {
    QStringList out;
    for (const auto& c : funds().columns()) out << c.field;
    return out;
  }
  static Json lastBasicBody() {
    const QList<sim::RecordedRequest> asked = sim().requests(kBasic);
    return asked.isEmpty() ? Json() : asked.last().json().value_or(Json());
  }
  // Drags the divider by dx with real button presses.
  static void dragDivider(int dx) {
    FundFilterDivider* divider = fundPage()->divider();
    const QPoint from = divider->mapToGlobal(divider->rect().center());
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                         QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 8; ++step) {
      ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                           QString::number(from.x() + dx * step / 8), QString::number(from.y())}));
    }
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    qorvi::test::drainEvents();
  }
  static std::shared_ptr<webview::CefWebViewController> windowTagged(const QString& tag) {
    for (const auto& c : webview::registeredWebViewControllers()) {
      if (c->isWindow() && c->windowTag() == tag && !c->isDisposed()) return c;
    }
    return nullptr;
  }
  static bool companyDataOpen() {
    return window::wtest::await(WindowManager::instance().windowIdFor(self_select::F10Window::kType)).has_value();
  }
};

TEST_F(FundFilterShellX11Test, ANewUserScreensMoneyMarketFundsAndBuysOneFromItsMenu) {
  ASSERT_NO_FATAL_FAILURE(openMarket());
  ASSERT_NO_FATAL_FAILURE(openFundTab());
  FundFilterPage* page = fundPage();
  EXPECT_EQ(funds().rowCount(), 5000) << "the whole book in one answer";
  EXPECT_FALSE(fields().contains(QStringLiteral("weekToYearIncome")));

  // "货币型" marks the chip only; "确定" asks once, for money-market funds alone.
  const int asked = sim().hits(kBasic);
  clickChip(FundFilterViewModel::fundType, QStringLiteral("1"));
  ASSERT_TRUE(waitUntil([] { return activeKeys(FundFilterViewModel::fundType) == QStringList{QStringLiteral("1")}; }));
  QTest::qWait(300);
  EXPECT_EQ(sim().hits(kBasic), asked);
  clickOn(page->confirmButton(), page->confirmButton()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return sim().hits(kBasic) == asked + 1 && !funds().isFetching(); }, kWaitMs));
  QTest::qWait(500);
  EXPECT_EQ(sim().hits(kBasic), asked + 1) << "one request";
  const Json body = lastBasicBody();
  EXPECT_EQ(body["baseTypes"], Json::array({1})) << body.dump();
  ASSERT_TRUE(body.contains("boardCode")) << body.dump();
  EXPECT_TRUE(body["boardCode"].is_null()) << body.dump();
  ASSERT_TRUE(waitUntil([] { return funds().rowCount() > 0 && funds().rowCount() < 5000; }));
  for (const FundBasicInfo& f : funds().rows()) ASSERT_EQ(f.baseType, 1) << f.isin.toStdString();
  const QStringList shown = fields();
  const qsizetype yield = shown.indexOf(QStringLiteral("weekToYearIncome"));
  ASSERT_GE(yield, 0) << shown.join(u',').toStdString();
  EXPECT_EQ(shown.value(yield + 1), QStringLiteral("return1Day"));
  EXPECT_EQ(funds().columns()[std::size_t(yield)].title(nullptr), QStringLiteral("7日年化"));
  EXPECT_EQ(page->summaryText(), QStringLiteral("当前有 %1 只基金").arg(funds().rowCount()));

  // The divider stops at 342 and 438 however far it is dragged.
  ASSERT_NO_FATAL_FAILURE(dragDivider(-300));
  EXPECT_TRUE(waitUntil([&] { return page->panel()->width() == 342; })) << page->panel()->width();
  EXPECT_EQ(page->panelWidth(), 342);
  ASSERT_NO_FATAL_FAILURE(dragDivider(400));
  EXPECT_TRUE(waitUntil([&] { return page->panel()->width() == 438; })) << page->panel()->width();
  EXPECT_EQ(page->panelWidth(), 438);

  // A fund row's menu: detail, buy, sell and the watchlist item.
  table::GridView* grid = page->table()->view();
  const int row = 2;
  const QString isin = funds().getItemISIN(row);
  const QPoint at = grid->viewport()->mapToGlobal(grid->rowRect(row).center().toPoint());
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")}));
  menu::DTMenuDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    const auto entry = overlay::PopoverOverlayUtil::currentEntry();
    return entry && entry->mounted() && (dialog = entry->widget()->findChild<menu::DTMenuDialog*>()) != nullptr;
  }, 5000));
  const auto& items = dialog->config().items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].title, QStringLiteral("查看报价详情"));
  EXPECT_EQ(items[1].title, QStringLiteral("申购"));
  EXPECT_EQ(items[2].title, QStringLiteral("赎回"));
  qorvi::test::drainEvents();

  // "申购": the purchase page of that fund, in its own window.
  clickOn(dialog, dialog->entryRect(1).center().toPoint());
  std::shared_ptr<webview::CefWebViewController> purchase;
  ASSERT_TRUE(waitUntil([&] { return (purchase = windowTagged(QStringLiteral("FundPurchase"))) != nullptr; }, kWaitMs));
  EXPECT_EQ(purchase->initialUrl().value_or(QString()), config::WebSettings::fundUrl() + QStringLiteral("/purchase/") + isin);
  window::wtest::await(webview::closeWebViewWindowByTag(QStringLiteral("FundPurchase")));

  // The summary bar's arrow folds the panel and keeps the choices.
  ui::FoldIcon* fold = page->foldIcon();
  const int foldX = fold->mapToGlobal(QPoint(0, 0)).x();
  clickOn(fold, fold->rect().center());
  ASSERT_TRUE(waitUntil([&] { return !page->panel()->isVisible(); }));
  // The bar moves left into the panel's place.
  ASSERT_TRUE(waitUntil([&] { return fold->mapToGlobal(QPoint(0, 0)).x() < foldX; }));
  qorvi::test::drainEvents();
  clickOn(fold, fold->rect().center());
  ASSERT_TRUE(waitUntil([&] { return page->panel()->isVisible(); }));
  EXPECT_EQ(activeKeys(FundFilterViewModel::fundType), QStringList{QStringLiteral("1")});

  // A tap on a fund shows its page in the detail pane; the top bar's arrow
  // opens the 372-wide pane and closes it with the page kept.
  clickOn(grid->viewport(), grid->rowRect(row).center().toPoint());
  const QString assetId = funds().getItemSymbol(row);
  ASSERT_TRUE(waitUntil([&] { return centre()->viewModel().store().selectedSymbol.value() == assetId; }));
  QuoteIndexPage* frame = centrePage();
  ui::FoldIcon* pane = frame->topBar()->foldIcon();
  // The pane's change lays the bar out again on a later turn: the arrow is
  // pressed where it stands once the posted layout has run.
  const auto pressArrow = [&] {
    qorvi::test::drainEvents();
    clickOn(pane, pane->rect().center());
  };
  // The tap may open the pane itself; the layout follows the model on the
  // next change round, so the decision reads the model, not the layout.
  if (!centre()->viewModel().store().showDetail.value()) pressArrow();
  ASSERT_TRUE(waitUntil([&] { return frame->frame()->options().showRight; }));
  EXPECT_EQ(frame->frame()->rightRect().width(), 372);
  EXPECT_EQ(frame->detail()->fundAddress(), FundUtils::getDetailUrl(assetId));
  QWidget* kept = frame->detail()->fundLayer();
  ASSERT_NE(kept, nullptr);
  pressArrow();
  ASSERT_TRUE(waitUntil([&] { return !frame->frame()->options().showRight; }));
  pressArrow();
  ASSERT_TRUE(waitUntil([&] { return frame->frame()->options().showRight; }));
  EXPECT_EQ(frame->detail()->fundLayer(), kept) << "the fund's page is kept";
  pressArrow();
}

TEST_F(FundFilterShellX11Test, ABrokerPageOpensTheFundTabThroughTheBridge) {
  ASSERT_NO_FATAL_FAILURE(openMarket());
  ASSERT_NO_FATAL_FAILURE(openFundTab());
  // Somewhere else: the self-select tab, the home page.
  centre()->viewModel().onTapTab(core::QuoteTabCategory::selfSelect);
  ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("home")));
  ASSERT_TRUE(waitUntil([] { return !centrePage()->isVisible(); }));
  const int asked = sim().hits(kBasic);

  const QString url = sim().baseUrl(sim::Service::web).toString() + kJumpPage;
  async::spawn(webview::IndependentWebViewWindow::show(url));
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  ASSERT_TRUE(waitUntil([&] { return navigator.activeBarKey() == QStringLiteral("market"); }, kWaitMs))
      << navigator.activeBarKey().toStdString();
  ASSERT_TRUE(waitUntil([] { return centre()->viewModel().store().currentTab.value() == core::QuoteTabCategory::fund; }));
  EXPECT_TRUE(waitUntil([] { return fundPage()->isVisible(); }));
  ASSERT_TRUE(waitUntil([&] { return sim().hits(kBasic) == asked + 1 && !funds().isFetching(); }, kWaitMs));
  EXPECT_EQ(activeKeys(FundFilterViewModel::fundType), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
  EXPECT_EQ(activeKeys(FundFilterViewModel::riskLevel), QStringList{FundFilterViewModel::kAll});
  const Json body = lastBasicBody();
  EXPECT_EQ(body["baseTypes"], Json::array({2, 3})) << body.dump();
  EXPECT_EQ(funds().sortInfo().sortField, QStringLiteral("return1Yr"));
  EXPECT_EQ(funds().sortInfo().sortType, tables::RankSortType::DESC);
  EXPECT_TRUE(waitUntil([] { return controller::PageJumpController::shared().current()->as<controller::EmptyPageEvent>(); }))
      << "the event is cleared";
  QTest::qWait(500);
  EXPECT_EQ(sim().hits(kBasic), asked + 1) << "one request";
  window::wtest::await(webview::closeWebViewWindowByTag(url));
}

TEST_F(FundFilterShellX11Test, F10OpensTheCompanyDataForAUsEtfAndNothingForAHongKongEtf) {
  ASSERT_NO_FATAL_FAILURE(openMarket());
  QuoteIndexViewModel& model = centre()->viewModel();
  QuoteIndexPage* frame = centrePage();
  const auto pressF10 = [&] {
    TopTabBar* bar = frame->topBar();
    clickOn(bar, QPoint(bar->width() / 2, bar->height() / 2));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("F10")}));
  };
  // The kind comes with the quote: the pane shows the security and loads it.
  if (!model.store().showDetail.value()) model.onTapShowDetail();
  model.updateSelectedStock(QStringLiteral("02800.HK"));
  ASSERT_TRUE(waitUntil([] { return trade_helper::getAssetTargetType(QStringLiteral("02800.HK")) == quote::AssetTargetType::etf; },
                        kWaitMs));
  pressF10();
  QTest::qWait(1500);
  EXPECT_FALSE(companyDataOpen()) << "a Hong Kong ETF has no company data";
  model.updateSelectedStock(QStringLiteral("SPY.US"));
  ASSERT_TRUE(waitUntil([] { return trade_helper::getAssetTargetType(QStringLiteral("SPY.US")) == quote::AssetTargetType::etf; },
                        kWaitMs));
  pressF10();
  ASSERT_TRUE(waitUntil([] { return companyDataOpen(); }, 60000));
  EXPECT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace
}  // namespace qorvi::module::main
