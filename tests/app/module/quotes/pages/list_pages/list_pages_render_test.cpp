// The list pages as they draw, in the light and the dark desktop theme: the
// warrant centre with its filter panel and scrim, the all-HK page with its
// BMP closing row, the hot sectors with their fixed palette, and the
// industry and concept list.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/all_hk_stock/all_hk_stock.h"
#include "app/module/quotes/pages/hot_stock/plate_index.h"
#include "app/module/quotes/pages/industry_concept_list/industry_concept_list.h"
#include "app/module/quotes/pages/warrants/warrants.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace render_test {

using sim::HttpReply;

bool near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!near(image.pixelColor(x, y), background, 24)) ++ink;
    }
  }
  return ink;
}

// The texts the visible widgets under `root` paint; scroll bars are left out
// (the style draws them with lines the text recorder does not take).
QStringList textsOfTree(QWidget* root) {
  QList<QWidget*> widgets{root};
  widgets += root->findChildren<QWidget*>();
  QStringList out;
  for (QWidget* w : widgets) {
    if (!w->isVisible() || qobject_cast<QScrollBar*>(w) != nullptr) continue;
    out += test::textsOf(test::paintedTexts(w));
  }
  return out;
}

Json rows(int count, int first = 10000) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("%1.hk").arg(first + i).toStdString()},
                       {"name", "腾讯摩通六乙购A"},
                       {"changeRate", i % 2 ? 2.5 : -1.5},
                       {"price", 0.123},
                       {"last", 12.3},
                       {"change", 0.01},
                       {"volume", 123456},
                       {"status", "N"},
                       {"topStockName", "腾讯控股"},
                       {"topStockSymbol", "00700.hk"}});
  }
  return out;
}

class ListPagesRender : public quote::test::QuoteSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::test::QuoteSimFixture::TearDown();
  }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }
  static HttpReply page(const Json& list, bool more) {
    return HttpReply::quote(Json{{"list", list}, {"hasNextPage", more}, {"total", list.size()}});
  }
};

TEST_P(ListPagesRender, WarrantCentreWithItsPanel) {
  sim->enqueue(QStringLiteral("/v3/warrant/list"), page(rows(20), true));
  sim->enqueue(QStringLiteral("/v3/warrant/issuer"), HttpReply::quote(Json::array({Json{{"symbol", "HS"}, {"name", "汇丰"}}})));
  warrants::WarrantsPage w;
  w.resize(900, 640);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(spinUntil([&] { return w.content()->table() && w.content()->table()->options().data.size() == 20; }));
  ASSERT_TRUE(spinUntil([&] { return w.viewModel().states().issuers->size() == 1; }));
  w.content()->filterBar()->toggleFilter();
  ASSERT_TRUE(spinUntil([&] { return w.content()->moreFilter() != nullptr; }));
  QCoreApplication::processEvents();
  const QImage image = w.grab().toImage();
  const QRect panel = w.content()->moreFilter()->geometry().translated(w.content()->mapTo(&w, QPoint()));
  const QRect scrim = w.content()->scrim()->geometry().translated(w.content()->mapTo(&w, QPoint()));
  // The panel covers the upper three quarters of the table area on the panel colour.
  EXPECT_NEAR(panel.height(), (panel.height() + scrim.height()) * 3 / 4, 2);
  EXPECT_TRUE(near(image.pixelColor(panel.left() + 4, panel.top() + 4), colours().panelBackground));
  EXPECT_GT(inkIn(image, QRect(panel.left(), panel.top(), panel.width(), 120), colours().panelBackground), 200);
  // The scrim darkens what is under it.
  const QColor under = image.pixelColor(scrim.center());
  EXPECT_LT(under.lightness(), 150);
  const QStringList texts = textsOfTree(&w);
  for (const char* t : {"港股衍生品", "筛选", "类型", "牛证", "发行人", "汇丰", "到期日", "杠杆比率", "溢价", "街比率"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
}

TEST_P(ListPagesRender, AllHkStockWithTheBmpRow) {
  providers::PermissionManager::shared().setPermissionV2(std::nullopt);
  sim->enqueue(QStringLiteral("/v3/rank/stock"), page(rows(20), true));
  AllHkStockPage w({}, nullptr, []() -> QCoro::Task<void> { co_return; });
  w.resize(1000, 1300);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(spinUntil([&] { return w.content()->table()->options().data.size() == 20; }));
  QCoreApplication::processEvents();
  const QStringList texts = textsOfTree(&w);
  EXPECT_TRUE(texts.contains(QStringLiteral("名称代码")));
  EXPECT_TRUE(texts.contains(QStringLiteral("涨跌幅")));
  EXPECT_TRUE(texts.contains(QStringLiteral("+2.50%")));
  // The closing row under the last row.
  QLabel* closing = w.findChild<QLabel*>(QStringLiteral("closingRow"));
  ASSERT_TRUE(closing);
  EXPECT_EQ(closing->text(), QStringLiteral("BMP行情仅支持查看20只股票"));
  const QImage image = w.grab().toImage();
  EXPECT_GT(inkIn(image, QRect(0, 0, 1000, 200), colours().contentBackground), 500);
}

TEST_P(ListPagesRender, HotSectorsKeepTheirPalette) {
  sim->enqueue(QStringLiteral("/v3/rank/industry"), page(rows(20), false));
  PlatePage w(1, QStringLiteral("热门概念"));
  w.resize(600, 700);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(spinUntil([&] { return w.content()->table()->options().data.size() == 20; }));
  QCoreApplication::processEvents();
  const QImage image = w.grab().toImage();
  // The title bar is white in both themes.
  EXPECT_TRUE(near(image.pixelColor(300, 4), Qt::white));
  const QStringList texts = textsOfTree(&w);
  EXPECT_TRUE(texts.contains(QStringLiteral("热门概念")));
  EXPECT_TRUE(texts.contains(QStringLiteral("板块名称")));
  EXPECT_TRUE(texts.contains(QStringLiteral("领涨股")));
  EXPECT_TRUE(texts.contains(QStringLiteral("+2.50%")));
}

TEST_P(ListPagesRender, IndustryConceptList) {
  IndustryConceptListContent::setPermissionRefresh([]() -> QCoro::Task<void> { co_return; });
  // Sector symbols of their own: the quote cache keeps one model per symbol.
  sim->enqueue(QStringLiteral("/v3/rank/industry"), page(rows(20, GetParam() ? 70000 : 80000), false));
  sim->enqueue(QStringLiteral("/v3/rank/industry"), page(rows(20, GetParam() ? 90000 : 95000), false));
  IndustryConceptList w({quote::MarketType::hk, std::nullopt, {}, {}});
  w.resize(600, 700);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // One of the scripted pages, not one an earlier list left in the cache. The
  // two tabs ask side by side, so either may take the first answer.
  const QStringList scripted{QStringLiteral("%1.hk").arg(GetParam() ? 70000 : 80000),
                             QStringLiteral("%1.hk").arg(GetParam() ? 90000 : 95000)};
  ASSERT_TRUE(spinUntil([&] {
    const auto& shown = w.tab(0)->rows();
    return shown.size() == 20 && shown[0] && scripted.contains(shown[0]->symbol);
  }));
  QCoreApplication::processEvents();
  const QStringList texts = textsOfTree(&w);
  EXPECT_TRUE(texts.contains(QStringLiteral("行业")));
  EXPECT_TRUE(texts.contains(QStringLiteral("概念")));
  EXPECT_TRUE(texts.contains(QStringLiteral("腾讯控股")));
  EXPECT_FALSE(texts.filter(QRegularExpression(QStringLiteral("^[+-]?\\d+\\.\\d\\d%$"))).isEmpty());
  const QImage image = w.grab().toImage();
  EXPECT_GT(inkIn(image, QRect(0, 60, 600, 300), colours().contentBackground), 300);
  IndustryConceptListContent::setPermissionRefresh({});
}

INSTANTIATE_TEST_SUITE_P(Themes, ListPagesRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace render_test
}  // namespace qorvi::module::quotes
