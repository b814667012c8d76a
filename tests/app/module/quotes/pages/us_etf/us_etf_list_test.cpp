// The US ETF list against the simulator over TLS: the route's type or the
// switcher's choice as the request's type code, the header's sort, growing
// blocks of 20 with the no-more footer, and how it draws in both themes
// with the drop-down open.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "animation/animation_controller.h"
#include "app/module/quotes/config/routes.h"
#include "app/module/quotes/pages/us_etf/us_etf_list.h"
#include "app/module/quotes/pages/us_etf/us_etf_tile.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/us_list_style.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace us_etf_test {

using quote::StockSortField;
using quote::StockSortType;
using quote::USETFType;
using sim::HttpReply;

const QString kList = QStringLiteral("/v1/etf/list");

bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

Json etfRows(int count) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("E%1.us").arg(i, 3, 10, QChar(u'0')).toStdString()},
                       {"name", QStringLiteral("美股ETF%1").arg(i).toStdString()},
                       {"nameCn", QStringLiteral("美股ETF%1").arg(i).toStdString()},
                       {"price", 20.5},
                       {"change", i % 2 ? -0.25 : 0.25},
                       {"changeRate", i % 2 ? -1.2 : 1.2},
                       {"volume", 1234567},
                       {"amplitude", 3.5},
                       {"totalAsset", 2.5e9},
                       {"bidAskRate", -12.5},
                       {"turnoverRate", 0.8}});
  }
  return out;
}

HttpReply etfPage(int count, int total) { return HttpReply::quote(Json{{"list", etfRows(count)}, {"total", total}}); }

class USEtfListSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }
  [[nodiscard]] Json body(int n) const {
    const auto all = sim->requests(kList);
    Json b = all.size() > n ? all[n].json().value_or(Json()) : Json();
    if (b.is_object()) b.erase("timeMode");
    return b;
  }
  void waitHits(int n) { ASSERT_TRUE(spinUntil([&] { return sim->requests(kList).size() >= n; })) << n; }
  [[nodiscard]] Json lastType() const { return body(static_cast<int>(sim->requests(kList).size()) - 1)["type"]; }
};

TEST(USEtfListRules, RouteTypeAndTypeCodes) {
  EXPECT_FALSE(usEtfListArguments(controller::RouteArguments()).type);
  EXPECT_EQ(usEtfListArguments(controller::RouteArguments(QVariantMap{{QStringLiteral("type"), 8.7}})).type, 8);
  EXPECT_THROW((void)usEtfListArguments(controller::RouteArguments(QVariantMap{{QStringLiteral("type"), 1e300}})),
               navigator::RouteArgumentError);
  struct Case {
    EtfOption option;
    USETFType type;
    int code;
  };
  for (const Case c : {Case{EtfOption::category, USETFType::area, 1}, Case{EtfOption::category, USETFType::product, 2},
                       Case{EtfOption::category, USETFType::bond, 3}, Case{EtfOption::category, USETFType::other, 4},
                       Case{EtfOption::category, USETFType::indeX, 5}, Case{EtfOption::direction, USETFType::empty, 27},
                       Case{EtfOption::direction, USETFType::multi, 28}}) {
    EXPECT_EQ(USEtfList::typeCode({{c.option, c.type}}), c.code);
  }
  EXPECT_FALSE(USEtfList::typeCode({}));
}

TEST(USEtfListRules, TileCells) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  quote::QuoteModel model(QStringLiteral("SPY.us"));
  model.snapshot = std::make_shared<quote::SnapshotModel>();
  model.snapshot->last = 512.3456;
  model.snapshot->change = -1.5;
  model.snapshot->changeRate = -0.29;
  model.snapshot->volume = 12345;
  model.snapshot->bidAskRate = 10;
  const theme::AppTheme& theme = theme::AppTheme::of(nullptr);
  const auto cell = [&](StockSortField f) { return USEtfTile::cell(model, f, theme); };
  EXPECT_EQ(cell(StockSortField::price).text, QStringLiteral("512.346"));
  EXPECT_EQ(cell(StockSortField::price).color, theme.color().fall);
  EXPECT_EQ(cell(StockSortField::change).text, QStringLiteral("-1.500"));
  EXPECT_EQ(cell(StockSortField::changeRate).text, QStringLiteral("-0.29%"));
  EXPECT_EQ(cell(StockSortField::bidAskRate).text, QStringLiteral("+10.00%"));
  EXPECT_EQ(cell(StockSortField::bidAskRate).color, theme.color().primaryText);
  EXPECT_EQ(cell(StockSortField::amplitude).text, QStringLiteral("--"));
  model.snapshot->last = 0;
  EXPECT_EQ(cell(StockSortField::price).text, QStringLiteral("--"));
}

TEST_F(USEtfListSim, ARouteTypeAsksOnlyForItAndHasNoSwitcher) {
  USEtfList list({std::nullopt, 8});
  waitHits(1);
  EXPECT_EQ(list.switcher(), nullptr);
  EXPECT_EQ(body(0), (Json{{"type", 8}, {"pageNum", 1}, {"pageSize", 20}, {"sortType", 1}, {"sortField", "changeRate"}}));
}

TEST_F(USEtfListSim, TheSwitcherChoosesOneValueAcrossBothOptions) {
  USEtfList list({});
  waitHits(1);
  // Without a category, "type" goes out as null.
  EXPECT_EQ(json::dump(body(0)), R"({"type":null,"pageNum":1,"pageSize":20,"sortType":1,"sortField":"changeRate"})");
  ASSERT_TRUE(list.switcher());
  USEtfSwitcher& sw = *list.switcher();
  EXPECT_EQ(sw.label(EtfOption::category), QStringLiteral("分类"));
  EXPECT_EQ(sw.label(EtfOption::direction), QStringLiteral("方向"));

  sw.tapOption(EtfOption::direction);
  EXPECT_EQ(sw.expanded(), EtfOption::direction);
  EXPECT_TRUE(sw.dropdown()->isShown());
  sw.choose(USETFType::empty);
  EXPECT_FALSE(sw.isOpen());
  waitHits(2);
  EXPECT_EQ(lastType(), 27);
  EXPECT_EQ(sw.label(EtfOption::direction), QStringLiteral("做空类"));
  EXPECT_EQ(sw.labelColor(EtfOption::direction), QColor::fromRgba(0xFFF54345));

  sw.tapOption(EtfOption::category);
  sw.choose(USETFType::area);
  waitHits(3);
  EXPECT_EQ(lastType(), 1);
  EXPECT_EQ(sw.label(EtfOption::category), QStringLiteral("区域型"));
  EXPECT_EQ(sw.label(EtfOption::direction), QStringLiteral("方向"));
  EXPECT_EQ(sw.labelColor(EtfOption::direction), theme::USListStyle::of(&sw).text);

  // The expanded option's button again closes without a change.
  sw.tapOption(EtfOption::category);
  sw.tapOption(EtfOption::category);
  EXPECT_FALSE(sw.isOpen());
  EXPECT_EQ(sim->requests(kList).size(), 3);
  // "全部" clears the expanded option.
  sw.tapOption(EtfOption::category);
  sw.choose(std::nullopt);
  waitHits(4);
  EXPECT_TRUE(lastType().is_null());
  EXPECT_TRUE(sw.values().empty());
}

TEST_F(USEtfListSim, HeaderSortsAndBlocksGrowByTwenty) {
  sim->enqueue(kList, etfPage(20, 35));
  USEtfList list({std::nullopt, 3});
  ASSERT_TRUE(spinUntil([&] { return list.rows().size() == 20; }));
  // The first tap on the marked "涨跌幅" turns it; another column starts descending.
  list.header().tap(StockSortField::changeRate);
  waitHits(2);
  EXPECT_EQ(body(1)["sortField"], "changeRate");
  EXPECT_EQ(body(1)["sortType"], 0);
  list.header().tap(StockSortField::price);
  waitHits(3);
  EXPECT_EQ(body(2)["sortField"], "price");
  EXPECT_EQ(body(2)["sortType"], 1);
  ASSERT_TRUE(spinUntil([&] { return list.rows().size() > 0; }));
  sim->clearRequests();

  sim->enqueue(kList, etfPage(20, 35));
  ASSERT_TRUE(wait(list.refresh()));
  EXPECT_NE(list.refresher()->loadStatus(), ui::LoadStatus::noMore);
  sim->enqueue(kList, etfPage(35, 35));
  ASSERT_TRUE(wait(list.loadMore()));
  EXPECT_EQ(body(1)["pageSize"], 40);
  EXPECT_EQ(body(1)["pageNum"], 1);
  EXPECT_EQ(list.rows().size(), 35u);
  EXPECT_EQ(list.refresher()->loadStatus(), ui::LoadStatus::noMore);

  // A failed block keeps the rows.
  sim->enqueue(kList, HttpReply::quote(Json{{"list", 3}}));
  EXPECT_FALSE(wait(list.loadMore()));
  EXPECT_EQ(list.rows().size(), 35u);
  EXPECT_EQ(list.refresher()->loadStatus(), ui::LoadStatus::failed);
}

TEST_F(USEtfListSim, NoEtfsAtAllSayNoMoreAtOnce) {
  sim->enqueue(kList, etfPage(0, 0));
  USEtfList list({std::nullopt, 4});
  waitHits(1);
  ASSERT_TRUE(spinUntil([&] { return list.refresher()->loadStatus() == ui::LoadStatus::noMore; }));
  EXPECT_TRUE(list.rows().empty());
}

TEST_F(USEtfListSim, TheSimulatorListsTheBookEtfsOfAType) {
  USEtfList list({std::nullopt, 5});
  waitHits(1);
  ASSERT_TRUE(spinUntil([&] { return !list.rows().empty() && !list.rows().front()->symbol.startsWith(u'E'); }));
  EXPECT_LE(list.rows().size(), 20u);
  for (const auto& m : list.rows()) {
    ASSERT_TRUE(m && m->snapshot);
    EXPECT_TRUE(m->symbol.endsWith(QStringLiteral(".us"), Qt::CaseInsensitive)) << m->symbol.toStdString();
  }
  // Sorted by change rate, descending.
  for (std::size_t i = 1; i < list.rows().size(); ++i) {
    EXPECT_GE(list.rows()[i - 1]->snapshot->changeRate.value_or(0), list.rows()[i]->snapshot->changeRate.value_or(0));
  }
}

class USEtfListRender : public USEtfListSim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    USEtfListSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    USEtfListSim::TearDown();
  }
};

TEST_P(USEtfListRender, RowsAndTheOpenDropDown) {
  sim->route(kList, [](const sim::RecordedRequest&) { return etfPage(12, 12); });
  USEtfList page({});
  page.resize(900, 700);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ASSERT_TRUE(spinUntil([&] { return page.rows().size() == 12; }));
  USEtfSwitcher& sw = *page.switcher();
  sw.tapOption(EtfOption::direction);
  sw.choose(USETFType::multi);
  sw.tapOption(EtfOption::category);
  // Judged once the drop-down has slid all the way down (250 ms, longer on a
  // loaded machine).
  animation::AnimationController& slide = sw.dropdown()->controller();
  ASSERT_TRUE(spinUntil([&] { return !slide.isAnimating() && slide.value() == 1.0; }));
  const QImage image = page.grab().toImage();
  const theme::USListStyle s = theme::USListStyle::of(&page);
  const QStringList bar = test::textsOf(test::paintedTexts(sw.bar()));
  EXPECT_TRUE(bar.contains(QStringLiteral("分类")));
  EXPECT_TRUE(bar.contains(QStringLiteral("做多类")));
  const QStringList pills = test::textsOf(test::paintedTexts(sw.grid()));
  for (const char* t : {"全部", "区域型", "美股大盘指数型", "大宗商品型", "债券型", "其他"}) {
    EXPECT_TRUE(pills.contains(QString::fromUtf8(t))) << t;
  }
  // The direction's label in the fixed red; "全部" chosen on the category's panel.
  const QRect direction = sw.buttonRect(EtfOption::direction).translated(sw.mapTo(&page, QPoint()));
  int red = 0;
  for (int x = direction.left(); x < direction.right(); ++x) {
    for (int y = direction.top(); y < direction.bottom(); ++y) {
      const QColor px = image.pixelColor(x, y);
      if (px.red() > 200 && px.green() < 110 && px.blue() < 110) ++red;
    }
  }
  EXPECT_GT(red, 20);
  const QRect all = sw.pillRect(0).translated(sw.mapTo(&page, QPoint()));
  const QRect other = sw.pillRect(1).translated(sw.mapTo(&page, QPoint()));
  EXPECT_NE(image.pixelColor(all.left() + 20, all.top() + 3), image.pixelColor(other.left() + 20, other.top() + 3));
  const QColor pill = image.pixelColor(other.left() + 20, other.top() + 3);
  EXPECT_LE(std::abs(pill.lightness() - s.pill.lightness()), 6);
  // Under the panel the barrier dims the rows.
  const QRect grid = sw.grid()->geometry().translated(sw.grid()->parentWidget()->mapTo(&page, QPoint()));
  const QColor below = image.pixelColor(110, grid.bottom() + 40);
  EXPECT_LT(below.lightness(), s.background.lightness());
  const QStringList rows = test::textsOf(test::paintedTexts(page.view()->viewport()));
  EXPECT_TRUE(rows.contains(QStringLiteral("名称代码")));
  EXPECT_TRUE(rows.contains(QStringLiteral("资产规模")));
}

INSTANTIATE_TEST_SUITE_P(Themes, USEtfListRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "light" : "dark"; });

}  // namespace us_etf_test
}  // namespace qorvi::module::quotes
