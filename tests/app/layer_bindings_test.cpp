// What the root binds into the lower layers, seen from those layers: the
// configuration's names, the locale arriving from another window, the side bar
// closing the open popover, and dialogs finding the window's navigator.
#include "app/config/settings.h"
#include "app/config/share_config.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/window/common_event_handler.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/kline_popup.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/example/pages/gallery_hosted_pages.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_page.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"
#include "app_core/log/qorv_log.h"
#include "navigator/navigator.h"

#include <QLabel>
#include <algorithm>

#include <gtest/gtest.h>

namespace qorvi {
namespace {

class LayerBindings : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    bindLayers();
  }
};

// The gallery opens the market page the module registered, in a window of its
// own; before the module registers it, nothing opens.
TEST_F(LayerBindings, TheGalleryOpensTheRegisteredMarketPage) {
  using module::example::GalleryHostedPages;
  using module::main2::TabLayoutPages;
  const QString title = QStringLiteral("行情页");
  const auto& pages = GalleryHostedPages::all();
  ASSERT_EQ(std::count_if(pages.begin(), pages.end(), [&](const auto& p) { return p.title == title; }), 1);
  TabLayoutPages::shared().registerPage(TabLayoutPages::kMarket, {});
  EXPECT_EQ(GalleryHostedPages::open(title, nullptr), nullptr);

  module::main2::RouterList routes;
  // The market tabs as placeholders: no sweep without a server.
  for (int i = 0; i < 3; ++i) module::main2::market::TabBarViewMarket::registerTab(i, {});
  std::unique_ptr<QWidget> window(GalleryHostedPages::open(title, nullptr));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_NE(window->findChild<module::main2::market::MarketPage*>(), nullptr);
  EXPECT_EQ(GalleryHostedPages::open(QStringLiteral("没有这一页"), nullptr), nullptr);
  window.reset();
  TabLayoutPages::shared().registerPage(TabLayoutPages::kMarket, {});
}

// The bottom bar's K-line pop-up opens from the gallery with its chart.
TEST_F(LayerBindings, TheGalleryOpensTheKLinePopup) {
  using module::example::GalleryHostedPages;
  // This process runs no engine: the chart's quote relay reports that it has
  // none, which is not what this test is about.
  ErrorGuard::instance().setReporter([](const ErrorReport&) {});
  std::unique_ptr<QWidget> window(GalleryHostedPages::open(QStringLiteral("K线弹窗"), nullptr));
  ASSERT_NE(window, nullptr);
  auto* popup = window->findChild<module::main::KLinePopup*>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->symbol(), "00700.hk");
  EXPECT_NE(popup->chart(), nullptr);
  window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  qorvi::test::drainEvents();
  ErrorGuard::instance().clearReporter();
}

TEST_F(LayerBindings, ConfigurationNamesComeFromTheCatalogue) {
  config::Settings::setEnv(config::Env::prod);
  EXPECT_FALSE(config::Settings::envDesc().isEmpty());
  EXPECT_FALSE(config::Settings::accountCardClickBehaviorDesc().isEmpty());
  EXPECT_EQ(config::ShareConfig::title(QStringLiteral("whatsapp")), "WhatsApp");
  config::Settings::setEnv(config::CURRENT_ENV);
}

TEST_F(LayerBindings, TheLocaleOfAnotherWindowIsAppliedAndALocalChoiceIsPosted) {
  l10n::L10nProvider& provider = l10n::L10nProvider::shared();
  EXPECT_TRUE(bool(provider.postWindowEvent));
  window::CommonEventHandler handler;
  async::blockingWait(handler.onEvent(window::WEvent{window::CommonEventHandler::kL10nUpdate,
                                                     window::CommonEventHandler::kGroup,
                                                     Json{{"languageCode", "zh"}, {"countryCode", "HK"}}}));
  EXPECT_TRUE(provider.isZhHk());
  provider.setLocale(l10n::AppLocale::zhCN());
}

TEST_F(LayerBindings, AmountsAreShortenedInTheWordsOfTheLocale) {
  l10n::L10nProvider& provider = l10n::L10nProvider::shared();
  provider.setLocale(l10n::AppLocale::zhHK());
  EXPECT_EQ(core::AmountFormatter::volume().format(12345.0), QStringLiteral("1.23萬股"));
  provider.setLocale(l10n::AppLocale::enUS());
  EXPECT_EQ(core::formatNum(1234567.0, {.fractionDigits = 2, .largeShort = true}), QStringLiteral("1.23M"));
  provider.setLocale(l10n::AppLocale::zhCN());
  EXPECT_EQ(core::AmountFormatter::turnover().format(300000000.0), QStringLiteral("3.00亿"));
}

TEST_F(LayerBindings, ASideBarChangeClosesTheOpenPopover) {
  overlay::OverlayHost host;
  auto* page = new QWidget;
  host.setContent(page);
  int dismissed = 0;
  auto entry = overlay::OverlayEntry::create([](overlay::OverlayEntry&, QWidget* parent) { return new QWidget(parent); });
  ASSERT_TRUE(overlay::PopoverOverlayUtil::showPopoverOverlay(page, entry, [&] { ++dismissed; }));
  EXPECT_TRUE(overlay::PopoverOverlayUtil::listensToSideBar());
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"), false);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(overlay::PopoverOverlayUtil::currentEntry(), nullptr);
}

TEST_F(LayerBindings, ADialogOutsideAnyNavigatorUsesTheWindowsNavigator) {
  EXPECT_EQ(ui::rootNavigatorOf(nullptr), nullptr);  // no window yet
  navigator::Navigator navigator(&controller::globalNavigatorKey());
  QWidget outside;
  EXPECT_EQ(ui::rootNavigatorOf(&outside), &navigator);
}

// A page whose arguments do not fit shows the catalogue's text; the exception's
// own words go to the log and the error report only.
TEST_F(LayerBindings, APageThatFailsToBuildShowsTheCataloguesText) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  QStringList reports;
  QStringList lines;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { reports << r.message(); });
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  app_core::QORVLog::logger().setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  navigator::Navigator navigator;
  (void)navigator.push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("quotes/asset_detail"),
                               navigator::RouteArguments(QVariantMap{{QStringLiteral("id"), QStringLiteral("7")}})},
      [](QWidget*, const navigator::RouteSettings& s) -> QWidget* {
        (void)s.arguments.get<qlonglong>(QStringLiteral("id"));
        return nullptr;
      }));
  app_core::QORVLog::logger().reset();
  ErrorGuard::instance().clearReporter();

  QStringList shown;
  for (const QLabel* label : navigator.topRoute()->widget()->findChildren<QLabel*>()) {
    shown << label->text();
  }
  EXPECT_EQ(shown, QStringList{QStringLiteral("页面加载异常")});
  ASSERT_EQ(reports.size(), 1) << reports.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(reports[0].contains(QStringLiteral("route argument \"id\"")));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("quotes/asset_detail")));
  EXPECT_TRUE(lines[0].contains(QStringLiteral("route argument \"id\"")));
}

// The security detail embeds the IPO page of a Hong Kong security that is not
// listed yet: without its notice and news tabs.
TEST_F(LayerBindings, TheEmbeddedIpoDetailIsTheIpoPageWithoutNoticesAndNews) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  ASSERT_TRUE(module::DetailPageFactories::isIpoDetailBound());
  QWidget parent;
  QWidget* made = module::DetailPageFactories::ipoDetail(QStringLiteral("02476.hk"), &parent);
  auto* page = qobject_cast<module::ipo::IpoDetailPage*>(made);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->parentWidget(), &parent);
  EXPECT_TRUE(page->isEmbedded());
  EXPECT_EQ(page->assetId(), QStringLiteral("02476.hk"));
  EXPECT_EQ(page->tabs(), (QStringList{QStringLiteral("认购"), QStringLiteral("财务"), QStringLiteral("简况")}));
}

}  // namespace
}  // namespace qorvi
