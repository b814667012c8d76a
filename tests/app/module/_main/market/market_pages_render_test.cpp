// The A/H premium page (real-time and BMP), the warrant statistics page
// (both tabs) and the US tab (loaded and empty) drawn in both themes against
// the simulated market data; each image is saved and checked for its texts
// and for the theme's own colours where the page paints its ground.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/ah_page.h"
#include "app/module/_main/pages/market/ah_page_model.h"
#include "app/module/_main/pages/market/derivative_page.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/us_market.h"
#include "app/module/_main/pages/market/us_market_sections.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "simulator/http_reply.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace qorvi::module::main2::market {
namespace {

using sim::HttpReply;

class MarketPagesRenderTest : public quote::test::QuoteSimFixture {
protected:
  void TearDown() override {
    widget.reset();
    host.reset();
    qorvi::test::drainEvents();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    QuoteSimFixture::TearDown();
  }
  static void setHkRealTime(bool on) {
    providers::QuotePermissionArea area;
    area.mainland.hk = on ? providers::QuotePermission::level1 : providers::QuotePermission::bmp;
    area.nonMainland = area.mainland;
    providers::PermissionManager::shared().setPermissionV2(area);
  }
  void show(QWidget* w, QSize size) {
    w->resize(size);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }
  static void wait(const std::function<bool()>& done) {
    ASSERT_TRUE(qorvi::test::waitUntil(done, 20000));
    QTest::qWait(300);
    qorvi::test::drainEvents();
  }
  // Draws `shot` in the light and the dark theme, saves it and runs `check`
  // with the image and the theme's palette.
  static void inBothThemes(QWidget* shot, const QString& name,
                           const std::function<void(const QImage&, const theme::CustomColor&)>& check) {
    for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
      SCOPED_TRACE(type->name().toStdString());
      theme::AppTheme::instance().setThemeType(*type);
      qorvi::test::drainEvents();
      const QImage image = shot->grab().toImage();
      image.save(QStringLiteral("%1_%2.png").arg(name, type->name()));
      check(image, theme::AppTheme::instance().color());
    }
  }
  static QStringList texts(QWidget* root) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(root)); }

  std::unique_ptr<QWidget> host;
  std::unique_ptr<QWidget> widget;
};

TEST_F(MarketPagesRenderTest, AhPageWithRealTimeQuotesAndWithBmp) {
  for (const bool realTime : {true, false}) {
    SCOPED_TRACE(realTime);
    setHkRealTime(realTime);
    auto* model = new AHPageModel([]() -> QCoro::Task<void> { co_return; });
    auto* page = new AHPage(nullptr, model);
    widget.reset(page);
    show(page, QSize(420, 900));
    wait([&] { return !model->rows().empty() && !model->loading(); });
    inBothThemes(page, realTime ? QStringLiteral("ah_page_realtime") : QStringLiteral("ah_page_bmp"),
                 [&](const QImage& image, const theme::CustomColor& c) {
                   // The rows' ground follows the theme: light on white, dark on dark.
                   const int lightness = image.pixelColor(4, 80).lightness();
                   EXPECT_EQ(lightness > 128, c.primaryText.lightness() < 128) << lightness;
                 });
    // The notice closes the list without real-time quotes.
    page->table()->view()->verticalScrollBar()->setValue(page->table()->view()->verticalScrollBar()->maximum());
    qorvi::test::drainEvents();
    QWidget* notice = page->findChild<QWidget*>(QStringLiteral("ahBmpNotice"));
    EXPECT_EQ(notice != nullptr && notice->isVisible(), !realTime);
    if (notice) page->grab().save(QStringLiteral("ah_page_bmp_notice.png"));
    widget.reset();
    qorvi::test::drainEvents();
  }
}

TEST_F(MarketPagesRenderTest, DerivativePageOnBothTabs) {
  auto* page = new DerivativePage;
  widget.reset(page);
  show(page, QSize(420, 1500));
  wait([&] {
    return page->model().rankOf(quote::WarrantStatisticsType::D).rows.size() == 17 &&
           page->model().rankOf(quote::WarrantStatisticsType::B).rows.size() == 17;
  });
  for (const int tab : {0, 1}) {
    page->selectTab(tab);
    qorvi::test::drainEvents();
    QWidget* content = page->scrollArea()->widget();
    inBothThemes(content, tab == 0 ? QStringLiteral("derivative_warrants") : QStringLiteral("derivative_cbbc"),
                 [&](const QImage& image, const theme::CustomColor& c) {
                   const QStringList shown = texts(content);
                   for (const char* t : {"轮证占大市成交", "品种分布", "好仓", "淡仓", "认购证", "认沽证", "牛证", "熊证", "成交活跃股",
                                         "涡轮", "牛熊证", "正股成交额", "衍生品成交额"}) {
                     EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;
                   }
                   // The split column's title, as far as its narrow column shows it.
                   const qsizetype after = shown.indexOf(QStringLiteral("衍生品成交额")) + 1;
                   ASSERT_LT(after, shown.size());
                   EXPECT_EQ(shown[after], tab == 0 ? QStringLiteral("认购") : QStringLiteral("牛证"));
                   // Below the last row the page keeps the panel's ground.
                   EXPECT_EQ(image.pixelColor(4, image.height() - 4), c.panelBackground);
                   // Every section paints the theme's panel.
                   for (QWidget* section : {static_cast<QWidget*>(page->statistics()), static_cast<QWidget*>(page->distribution()),
                                            static_cast<QWidget*>(page->rankList())}) {
                     const QPoint at = section->mapTo(content, QPoint(2, 2));
                     EXPECT_EQ(image.pixelColor(at), c.panelBackground) << section->objectName().toStdString();
                   }
                 });
  }
}

TEST_F(MarketPagesRenderTest, UsTabLoadedAndEmpty) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    if (empty) {
      sim->enqueue(QStringLiteral("/v1/rank/etf"), HttpReply::quote(Json::array()));
      sim->enqueue(QStringLiteral("/v1/rank/stock"), HttpReply::quote(Json{{"total", 0}, {"list", Json::array()}}));
      sim->enqueue(QStringLiteral("/v1/rank/stock"), HttpReply::quote(Json{{"total", 0}, {"list", Json::array()}}));
    }
    host = std::make_unique<QWidget>();
    auto* tabs = new providers::MainTabsManager(host.get());
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    auto* page = new USMarket(host.get());
    page->resize(420, 2000);
    show(host.get(), QSize(420, 2000));
    const int asked = 2;
    wait([&] { return int(sim->requests(QStringLiteral("/v1/rank/stock")).size()) >= asked; });
    if (!empty) wait([&] { return page->chinaConcept()->rows()->rowCount() == 10 && page->etf()->list().size() == 6; });
    QWidget* content = page->scrollArea()->widget();
    inBothThemes(content, empty ? QStringLiteral("us_market_empty") : QStringLiteral("us_market"),
                 [&](const QImage& image, const theme::CustomColor& c) {
                   const QStringList shown = texts(content);
                   EXPECT_TRUE(shown.contains(QStringLiteral("ETF")));
                   EXPECT_TRUE(shown.contains(QStringLiteral("中概股")));
                   EXPECT_TRUE(shown.contains(QStringLiteral("盘中涨幅")));
                   EXPECT_EQ(shown.contains(QStringLiteral("名称代码")), !empty);
                   EXPECT_EQ(shown.count(QStringLiteral("查看更多")), empty ? 0 : 2);
                   // The tiles' panel follows the theme.
                   const QPoint tiles = page->etf()->mapTo(content, QPoint(2, 2));
                   EXPECT_EQ(image.pixelColor(tiles), c.panelBackground);
                 });
    if (!empty) {
      EXPECT_EQ(page->chinaConcept()->rows()->rowCount(), 10);
    } else {
      EXPECT_TRUE(page->etf()->list().empty());
      EXPECT_EQ(page->chinaConcept()->rows()->rowCount(), 0);
    }
    host.reset();
    qorvi::test::drainEvents();
    sim->clearRequests();
  }
}

}  // namespace
}  // namespace qorvi::module::main2::market
