// The ETF page offscreen against the simulator over TLS: the filter panel's
// range rules and input, what the sort headers ask for, the veil under the
// panel, the drop-down panels' sizes, and the page in both themes.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/etf/etf.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/chips/button_group.h"
#include "async/blocking_wait.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace qorvi::module::quotes::etf_list {
namespace {

bool spinUntil(const std::function<bool()>& done, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void type(NumTextField* field, const QString& text) {
  field->lineEdit()->setFocus();
  field->lineEdit()->selectAll();
  QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(field->lineEdit(), text);
}

// ---- the panel alone

TEST(ETFMoreFilter, BoundsOutsideTheirRangeShowTheTipAndBlockConfirm) {
  struct Case {
    MoreFilter::Field field;
    const char* text;
    bool legal;
  };
  const Case cases[] = {
      {MoreFilter::expenseHigh, "6", true},       {MoreFilter::expenseHigh, "6.0001", false},
      {MoreFilter::expenseLow, "7", false},       {MoreFilter::expenseLow, "0", true},
      {MoreFilter::assetHigh, "500000", true},    {MoreFilter::assetHigh, "500000.5", false},
      {MoreFilter::assetLow, "600000", false},    {MoreFilter::assetLow, "12.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int confirmed = 0;
    etf::FilterParams sent;
    MoreFilter panel([&](const etf::FilterParams& f) { ++confirmed, sent = f; }, {}, {}, {});
    panel.resize(375, 360);
    panel.show();
    type(panel.field(c.field), QString::fromLatin1(c.text));
    const bool expense = c.field == MoreFilter::expenseLow || c.field == MoreFilter::expenseHigh;
    EXPECT_EQ(panel.isParamsLegal(), c.legal);
    EXPECT_EQ((expense ? panel.expenseTip() : panel.assetTip())->isVisible(), !c.legal);
    EXPECT_FALSE((expense ? panel.assetTip() : panel.expenseTip())->isVisible());
    // The confirm button's fill follows legality, and a tap on an illegal filter sends nothing.
    EXPECT_EQ(panel.confirmButton()->backgroundNow() == theme::AppTheme::of(&panel).color().primary, c.legal);
    panel.confirmButton()->press();
    EXPECT_EQ(confirmed, c.legal ? 1 : 0);
    if (c.legal) {
      const std::optional<double> bound = c.field == MoreFilter::expenseLow    ? sent.expenseRateLow
                                          : c.field == MoreFilter::expenseHigh ? sent.expenseRateHigh
                                          : c.field == MoreFilter::assetLow    ? sent.totalAssetLow
                                                                               : sent.totalAssetHigh;
      ASSERT_TRUE(bound.has_value());
      EXPECT_DOUBLE_EQ(*bound, QString::fromLatin1(c.text).toDouble());
    }
  }
}

TEST(ETFMoreFilter, FieldsRefuseAFifthDecimalASecondPointAndASign) {
  MoreFilter panel({}, {}, {}, {});
  panel.show();
  NumTextField* field = panel.field(MoreFilter::expenseLow);
  type(field, QStringLiteral("1.23456"));
  EXPECT_EQ(field->text(), QStringLiteral("1.2345"));
  type(field, QStringLiteral("1.2.3"));
  EXPECT_EQ(field->text(), QStringLiteral("1.23"));
  type(field, QStringLiteral("-5"));
  EXPECT_EQ(field->text(), QStringLiteral("5"));
  ASSERT_TRUE(panel.workingCopy().expenseRateLow.has_value());
  EXPECT_DOUBLE_EQ(*panel.workingCopy().expenseRateLow, 5);
  // Emptying the field clears the bound.
  type(field, QString());
  EXPECT_FALSE(panel.workingCopy().expenseRateLow.has_value());
}

TEST(ETFMoreFilter, OpensOnTheAppliedFilterWithBoundsWrittenBack) {
  etf::FilterParams applied;
  applied.area = QStringLiteral("4");
  applied.expenseRateLow = 0.5;
  applied.expenseRateHigh = 2;
  applied.totalAssetHigh = 100;
  const std::vector<etf::Area> areas{{4, QStringLiteral("香港")}, {7, QStringLiteral("美国")}};
  MoreFilter panel({}, applied, areas, {});
  EXPECT_EQ(panel.field(MoreFilter::expenseLow)->text(), QStringLiteral("0.5"));
  EXPECT_EQ(panel.field(MoreFilter::expenseHigh)->text(), QStringLiteral("2.0"));
  EXPECT_EQ(panel.field(MoreFilter::assetLow)->text(), QString());
  EXPECT_EQ(panel.field(MoreFilter::assetHigh)->text(), QStringLiteral("100.0"));
  EXPECT_EQ(MoreFilter::boundText(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(MoreFilter::boundText(123456.7891), QStringLiteral("123456.7891"));
  // "全部" then the areas by id; no directions loaded leaves only "全部".
  const ui::ButtonGroup* area = panel.group(QStringLiteral("area"));
  ASSERT_EQ(area->options().chips.size(), 3);
  EXPECT_EQ(area->options().chips[0].value, QStringLiteral("all"));
  EXPECT_EQ(area->options().chips[2].value, QStringLiteral("7"));
  EXPECT_EQ(area->options().selected, QStringLiteral("4"));
  EXPECT_EQ(panel.group(QStringLiteral("direction"))->options().chips.size(), 1);

  panel.reset();
  for (auto f : {MoreFilter::expenseLow, MoreFilter::expenseHigh, MoreFilter::assetLow, MoreFilter::assetHigh}) {
    EXPECT_TRUE(panel.field(f)->text().isEmpty());
  }
  EXPECT_EQ(panel.workingCopy(), etf::FilterParams());
  EXPECT_EQ(area->options().selected, QStringLiteral("all"));
}

TEST(ETFFilterBarSizes, IssuerPanelGrowsByRowsOfFourAndStopsAt390) {
  const std::pair<int, int> cases[] = {{0, 40}, {3, 80}, {7, 120}, {18, 200}, {40, 390}};
  for (const auto& [count, height] : cases) EXPECT_EQ(FilterBar::issuerPanelHeight(count), height) << count;
}

// ---- the page against the simulator

class ETFPageTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    page = std::make_unique<ETFPage>();
    page->resize(900, 640);
    page->show();
    ASSERT_TRUE(spinUntil([&] { return content() && content()->table() && !content()->table()->options().data.empty(); }));
    ASSERT_TRUE(spinUntil([&] { return !page->viewModel().store().areas->empty(); }));
  }
  void TearDown() override {
    page.reset();
    quote::test::QuoteSimFixture::TearDown();
  }
  EtfContent* content() const { return page->content(); }
  [[nodiscard]] QList<Json> bodies() const {
    QList<Json> out;
    for (const auto& r : sim->requests(QStringLiteral("/v3/etf/list"))) out << r.json().value_or(Json());
    return out;
  }
  std::unique_ptr<ETFPage> page;
};

TEST_F(ETFPageTest, FirstVisitAndTheSortHeaders) {
  const big_table::BigTable2::Options& shown = content()->table()->options();
  ASSERT_EQ(shown.columns.size(), 10u);
  EXPECT_EQ(shown.sortColumn, 2);
  EXPECT_EQ(shown.sortOrder, core::Order::DESC);
  EXPECT_EQ(shown.rowHeight, 50);
  for (const char* path : {"/v3/etf/issuer", "/v3/etf/area", "/v3/etf/direction"}) {
    EXPECT_EQ(sim->requests(QString::fromLatin1(path)).size(), 1) << path;
  }
  // Column, order reported by the table -> what is asked of the server.
  struct Step {
    int column;
    core::Order order;
    const char* field;
    int type;
  };
  const Step steps[] = {
      {2, core::Order::ASC, "changeRate", 0},  {2, core::Order::DESC, "changeRate", 1},
      {1, core::Order::ASC, "price", 0},       {1, core::Order::DESC, "price", 1},
      {1, core::Order::NONE, "changeRate", 1}, {2, core::Order::NONE, "changeRate", 0},
      {8, core::Order::DESC, "bidAskRate", 1},
  };
  for (const Step& step : steps) {
    const qsizetype before = bodies().size();
    content()->onSort(step.column, step.order);
    ASSERT_TRUE(spinUntil([&] {
      return bodies().size() == before + 1 && page->viewModel().store().sortField.value() == QLatin1String(step.field) &&
             page->viewModel().store().sortType.value() == step.type && !page->viewModel().store().loading.value();
    })) << step.field;
    EXPECT_EQ(bodies().last()["pageNum"], 1);
    EXPECT_EQ(bodies().last()["sortField"], step.field);
    EXPECT_EQ(bodies().last()["sortType"], step.type);
  }
}

TEST_F(ETFPageTest, CellTexts) {
  const QVariantMap row = etfRow(Json{{"symbol", "02800.hk"}, {"price", 0}, {"volume", 9999}, {"change", 0.25},
                                      {"amplitude", 1.5}, {"changeRate", 2.5}});
  EXPECT_EQ(etfCellText(QStringLiteral("price"), row), QStringLiteral("--"));
  EXPECT_EQ(etfCellText(QStringLiteral("volume"), row), QStringLiteral("9999股"));
  EXPECT_EQ(etfCellText(QStringLiteral("change"), row), QStringLiteral("+0.250"));
  EXPECT_EQ(etfCellText(QStringLiteral("changeRate"), row), QStringLiteral("+2.50%"));
  EXPECT_EQ(etfCellText(QStringLiteral("amplitude"), row), QStringLiteral("1.50%"));
  EXPECT_EQ(etfCellText(QStringLiteral("totalAsset"), row), QStringLiteral("--"));
}

TEST_F(ETFPageTest, ResetThenTheVeilSendsNothingAndConfirmSendsOnce) {
  FilterBar* bar = content()->filterBar();
  bar->toggleFilter();
  ASSERT_TRUE(spinUntil([&] { return content()->moreFilter() && content()->scrim(); }));
  const QRect area(0, bar->height(), content()->width(), content()->height() - bar->height());
  EXPECT_EQ(content()->moreFilter()->geometry().height(), area.height() * 3 / 4);
  EXPECT_EQ(content()->scrim()->geometry().bottom(), area.bottom());
  const qsizetype before = bodies().size();

  type(content()->moreFilter()->field(MoreFilter::assetLow), QStringLiteral("10"));
  content()->moreFilter()->reset();
  QTest::mouseClick(content()->scrim(), Qt::LeftButton, {}, content()->scrim()->rect().center());
  ASSERT_TRUE(spinUntil([&] { return content()->moreFilter() == nullptr; }));
  QTest::qWait(100);
  EXPECT_EQ(bodies().size(), before);
  EXPECT_FALSE(page->viewModel().store().filterActive.value()[3]);

  // A bound typed, then confirmed: one request, the panel gone at once.
  bar->toggleFilter();
  ASSERT_TRUE(spinUntil([&] { return content()->moreFilter() != nullptr; }));
  EXPECT_TRUE(content()->moreFilter()->field(MoreFilter::assetLow)->text().isEmpty());
  type(content()->moreFilter()->field(MoreFilter::assetLow), QStringLiteral("10"));
  content()->moreFilter()->confirm();
  EXPECT_FALSE(page->viewModel().store().filterActive.value()[3]);
  ASSERT_TRUE(spinUntil([&] { return bodies().size() == before + 1; }));
  EXPECT_EQ(bodies().last()["totalAssetLow"].get<double>(), 10'000'000.0);
  EXPECT_EQ(bodies().last()["pageNum"], 1);
  ASSERT_TRUE(spinUntil([&] { return page->viewModel().store().totalAssetLow.value() == 10.0; }));
  // Reopened, the panel shows the applied bound.
  bar->toggleFilter();
  ASSERT_TRUE(spinUntil([&] { return content()->moreFilter() != nullptr; }));
  EXPECT_EQ(content()->moreFilter()->field(MoreFilter::assetLow)->text(), QStringLiteral("10.0"));
}

TEST_F(ETFPageTest, OptionListsLandingUnderAnOpenPanelKeepItsPressAndChoices) {
  const auto options = [](std::initializer_list<int> ids, const char* name) {
    Json out = Json::array();
    for (int id : ids) out.push_back(Json{{"id", id}, {"name", name + std::to_string(id)}});
    return sim::HttpReply::quote(out);
  };
  ETFViewModel& vm = page->viewModel();
  content()->filterBar()->toggleFilter();
  ASSERT_TRUE(spinUntil([&] { return content()->moreFilter() != nullptr; }));
  const QPointer<MoreFilter> panel = content()->moreFilter();
  const QPointer<ui::ButtonGroup> areas = panel->group(QStringLiteral("area"));
  const QPointer<ui::ButtonGroup> directions = panel->group(QStringLiteral("direction"));
  ASSERT_GE(directions->options().chips.size(), 3);
  ASSERT_EQ(areas->options().chips.value(1).value, QStringLiteral("1"));
  QTest::mouseClick(directions, Qt::LeftButton, {}, directions->labelRect(2).center().toPoint());
  ASSERT_EQ(panel->workingCopy().direction, QStringLiteral("2"));
  type(panel->field(MoreFilter::assetLow), QStringLiteral("10"));
  const qsizetype sent = bodies().size();

  // A press on area "1" through the window; a refresh's longer lists land before the release.
  QPoint at;
  ASSERT_TRUE(spinUntil([&] {
    at = areas->mapTo(page.get(), areas->labelRect(1).center().toPoint());
    return page->childAt(at) == areas.data();
  }));
  QTest::mousePress(page->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  sim->enqueue(QStringLiteral("/v3/etf/area"), options({1, 2, 3, 4, 5, 6, 7, 8}, "地区"));
  sim->enqueue(QStringLiteral("/v3/etf/direction"), options({1, 2, 9}, "方向"));
  async::blockingWait(vm.fetchArea());
  async::blockingWait(vm.fetchDirection());
  QCoreApplication::processEvents();
  ASSERT_EQ(vm.store().areas->size(), 8u);
  QTest::mouseRelease(page->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);

  ASSERT_TRUE(panel && areas && directions) << "the panel and its groups stay the same widgets";
  EXPECT_EQ(content()->moreFilter(), panel.data());
  EXPECT_EQ(panel->workingCopy().area, QStringLiteral("1")) << "the press survives the lists";
  EXPECT_EQ(areas->options().chips.size(), 9) << "the lists fill the open panel";
  EXPECT_EQ(directions->options().chips.size(), 4);
  EXPECT_EQ(directions->options().chips.value(3).label, QStringLiteral("方向9"));
  EXPECT_EQ(directions->options().selected, QStringLiteral("2")) << "a choice still offered stays";
  EXPECT_EQ(panel->field(MoreFilter::assetLow)->text(), QStringLiteral("10"));
  EXPECT_GE(areas->minimumHeight(), static_cast<int>(areas->gridLayout().height(areas->width())))
      << "the grown group keeps its whole height";

  // A list without the chosen direction drops it; a hostile answer changes nothing.
  sim->enqueue(QStringLiteral("/v3/etf/direction"), options({9}, "方向"));
  async::blockingWait(vm.fetchDirection());
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->workingCopy().direction, QStringLiteral("all"));
  EXPECT_EQ(directions->options().selected, QStringLiteral("all"));
  EXPECT_EQ(directions->options().chips.size(), 2);
  sim->enqueue(QStringLiteral("/v3/etf/area"), sim::HttpReply::quote(Json{{"list", "1"}}));
  async::blockingWait(vm.fetchArea());
  QCoreApplication::processEvents();
  EXPECT_EQ(areas->options().chips.size(), 9);
  EXPECT_EQ(panel->workingCopy().area, QStringLiteral("1"));
  EXPECT_EQ(panel->workingCopy().totalAssetLow, 10.0);
  EXPECT_EQ(bodies().size(), sent) << "choices send nothing";
}

// ---- rendering

class ETFPageRender : public ETFPageTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    ETFPageTest::SetUp();
  }
  void TearDown() override {
    ETFPageTest::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
};

bool near(const QColor& a, const QColor& b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_P(ETFPageRender, TableUnderTheOpenFilterPanel) {
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  content()->filterBar()->toggleFilter();
  ASSERT_TRUE(spinUntil([&] { return content()->moreFilter() != nullptr; }));
  type(content()->moreFilter()->field(MoreFilter::expenseHigh), QStringLiteral("7"));
  QCoreApplication::processEvents();
  const QImage image = page->grab().toImage();
  const QPoint offset = content()->mapTo(page.get(), QPoint());
  const QRect panel = content()->moreFilter()->geometry().translated(offset);
  const QRect scrim = content()->scrim()->geometry().translated(offset);
  EXPECT_TRUE(near(image.pixelColor(panel.left() + 2, panel.top() + 2), c.contentBackground));
  // The veil darkens the rows under it: darker than the same table outside the veil would be.
  const QColor under = image.pixelColor(scrim.left() + 2, scrim.center().y());
  EXPECT_LT(under.lightness(), QColor(c.contentBackground).lightness());
  // The tip of an out-of-range bound shows in the highlight colour.
  QLabel* tip = content()->moreFilter()->expenseTip();
  ASSERT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->text(), QStringLiteral("费用占比最大值不能超过6"));
  EXPECT_EQ(tip->palette().color(QPalette::WindowText), c.primary);
  // The filter toggle draws in the highlight colour while the panel is open.
  const QRect toggle = content()->filterBar()->filterRect().translated(content()->filterBar()->mapTo(page.get(), QPoint()));
  int highlighted = 0;
  for (int x = toggle.left(); x <= toggle.right(); ++x) {
    for (int y = toggle.top(); y <= toggle.bottom(); ++y) highlighted += near(image.pixelColor(x, y), c.primary, 30);
  }
  EXPECT_GT(highlighted, 20);
  image.save(QStringLiteral("%1/etf_page_%2.png").arg(QDir::tempPath(), GetParam() ? "light" : "dark"));
}

INSTANTIATE_TEST_SUITE_P(Themes, ETFPageRender, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::quotes::etf_list
