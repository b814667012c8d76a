// The finance tab in a host window against the simulator over TLS: its
// panels' load states, retries that send only their own request, switches
// that send nothing, a new symbol, the indicator buttons' statistics, the
// composition's press highlighting and the statement form's cells and titles.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/click_records.h"
#include "app/module/utils/finance/baobiao.h"
#include "app/module/utils/finance/baobiao_charts.h"
#include "app/module/utils/finance/baobiao_form.h"
#include "app/module/utils/finance/charts/bar_line_chart.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/finance/dropdown_select.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/finance/gouchen.h"
#include "app/module/utils/finance/series_legend.h"
#include "app/module/utils/finance/switch_button.h"
#include "app/module/utils/finance/zhibiao.h"
#include "app/module/utils/handicap/handicap_module_desc.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/refresh_container.h"
#include "async/spawn.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "json/json.h"
#include "simulator/company_data_book.h"
#include "statistic/statistics_manager.h"

#include <QCoreApplication>
#include <cmath>
#include <QDeadlineTimer>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::finance {
namespace tab_test {

using sim::HttpReply;

bool spinUntil(const std::function<bool()>& done, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void settle(int ms = 150) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void click(QWidget* w, QPoint at = {}) {
  if (at.isNull()) at = w->rect().center();
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

class FinanceTab : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    // A console-only manager: its records are the log's lines.
    statistic::StatisticsManager::shutdown();
    clicks.emplace();
    QuoteWindowOpeners::bindF10([this](const Json& quote, int initial, std::optional<int> report) {
      f10Calls.push_back({quote, initial, report});
    });
  }
  void TearDown() override {
    QuoteWindowOpeners::bindF10({});
    clicks.reset();
    quote::test::QuoteSimFixture::TearDown();
  }

  // Click records with this key that the (disabled) manager wrote.
  int clicksWithKey(const QString& key) const { return int(clicks->keys().count(key)); }
  // Their descriptions, in order.
  std::vector<std::string> clickDescriptions(const std::string& key) const {
    std::vector<std::string> out;
    for (const Json& detail : clicks->clicks()) {
      if (detail.value("key", std::string()) == key) out.push_back(detail.value("description", std::string()));
    }
    return out;
  }

  std::unique_ptr<Finance> makeTab(const QString& symbol) {
    auto tab = std::make_unique<Finance>(symbol);
    tab->resize(420, 2400);
    tab->show();
    return tab;
  }

  static bool allLoaded(const Finance& tab) {
    const _State& s = tab.model()->states();
    for (LoadStatus st : {s.keyIndicatorStatus.value(), s.incomeStatus.value(), s.balanceStatus.value(),
                          s.cashStatus.value(), s.segmentStatus.value()}) {
      if (st == LoadStatus::loading) return false;
    }
    return !tab.isRebuildScheduled();
  }

  int financeRequests() const {
    int n = 0;
    for (const char* p : {sim::kKeyIndicatorPath, "/finance/income/v1", "/finance/balance/v1", "/finance/cash/v1",
                          sim::kSegmentPath}) {
      n += int(sim->requests(QLatin1String(p)).size());
    }
    return n;
  }

  struct F10Call {
    Json quote;
    int initial;
    std::optional<int> report;
  };
  std::vector<F10Call> f10Calls;
  std::optional<module::main::test::ClickRecords> clicks;
};

TEST_F(FinanceTab, SpinnersThenDataThenAFailedPanelAlone) {
  sim->enqueue(QLatin1String(sim::kSegmentPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("x")).after(300));
  auto tab = makeTab(QStringLiteral("00700.hk"));
  // Three panels at once, each with its spinner.
  EXPECT_EQ(tab->zhibiao()->chartArea()->status(), LoadStatus::loading);
  EXPECT_EQ(tab->gouchen()->area()->status(), LoadStatus::loading);
  ASSERT_NE(tab->baobiao()->charts(), nullptr);
  EXPECT_EQ(tab->baobiao()->charts()->area(BaobiaoCharts::income)->status(), LoadStatus::loading);
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  EXPECT_EQ(tab->zhibiao()->chartArea()->status(), LoadStatus::success);
  EXPECT_EQ(tab->zhibiao()->chart()->config().data.size(), 5u);
  EXPECT_EQ(tab->baobiao()->charts()->area(BaobiaoCharts::balance)->status(), LoadStatus::success);
  EXPECT_EQ(tab->gouchen()->area()->status(), LoadStatus::failed);
  EXPECT_EQ(tab->gouchen()->area()->text(), QStringLiteral("加载失败，点击重试"));
  // The header texts.
  EXPECT_EQ(tab->baobiao()->header()->title(), QStringLiteral("基本报表（单位：人民币）"));

  // loadData answers false while a fetch fails.
  sim->enqueue(QLatin1String(sim::kSegmentPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("x")));
  EXPECT_FALSE(wait(tab->loadData()));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));

  // A tap on the failure sends exactly one segment request, nothing else.
  sim->clearRequests();
  click(tab->gouchen()->area());
  ASSERT_TRUE(spinUntil([&] { return tab->gouchen()->area()->status() == LoadStatus::success; }));
  settle();
  EXPECT_EQ(sim->requests(QLatin1String(sim::kSegmentPath)).size(), 1);
  EXPECT_EQ(financeRequests(), 1);
  EXPECT_FALSE(tab->gouchen()->table()->data().empty());
  EXPECT_TRUE(wait(tab->loadData()));
}

TEST_F(FinanceTab, SwitchesSendNothingAndTheirChoicesSurvive) {
  auto tab = makeTab(QStringLiteral("00700.hk"));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  sim->clearRequests();
  _State& s = tab->model()->states();

  // The indicator and its period.
  click(tab->zhibiao()->buttons()->button(KeyIndicatorType::EPS));
  EXPECT_EQ(s.keyIndicatorType.value(), KeyIndicatorType::EPS);
  s.keyIndicatorReportType = ReportType::HalfYear;
  settle();
  EXPECT_EQ(tab->zhibiao()->chart()->config().data.back().label().count(u'/'), 1);

  // The income and cash switches and every chart's period.
  BaobiaoCharts* charts = tab->baobiao()->charts();
  click(charts->incomeSwitch(), charts->incomeSwitch()->segmentRect(1).center());
  click(charts->cashSwitch(), charts->cashSwitch()->segmentRect(2).center());
  s.balanceReportType = ReportType::Season;
  settle();
  EXPECT_EQ(s.activeIndexIncome.value(), 1);
  EXPECT_EQ(s.activeIndexCash.value(), 2);
  EXPECT_EQ(charts->legend(BaobiaoCharts::cash)->series().front().name, QStringLiteral("融资净额"));
  EXPECT_EQ(charts->legend(BaobiaoCharts::income)->series().front().name, QStringLiteral("营业利润"));
  // Only the balance chart took the season.
  EXPECT_EQ(s.incomeReportType.value(), ReportType::Year);
  EXPECT_EQ(charts->chart(BaobiaoCharts::balance)->config().data.front().label().count(u'/'), 1);
  EXPECT_EQ(charts->chart(BaobiaoCharts::income)->config().data.front().label().count(u'/'), 0);

  // Chart to form and back: a new chart view with the same choices.
  click(tab->baobiao()->toggle(), tab->baobiao()->toggle()->optionRect(1).center());
  settle();
  ASSERT_NE(tab->baobiao()->form(), nullptr);
  EXPECT_EQ(tab->baobiao()->charts(), nullptr);
  click(tab->baobiao()->toggle(), tab->baobiao()->toggle()->optionRect(0).center());
  settle();
  ASSERT_NE(tab->baobiao()->charts(), nullptr);
  EXPECT_EQ(tab->baobiao()->charts()->cashSwitch()->selected(), 2);
  EXPECT_EQ(tab->baobiao()->charts()->incomeSwitch()->selected(), 1);
  EXPECT_EQ(clicksWithKey(QStringLiteral("clickFinanceBaobiao")), 2);
  // The option already shown, pressed again: the same view, reported again.
  click(tab->baobiao()->toggle(), tab->baobiao()->toggle()->optionRect(0).center());
  settle();
  ASSERT_NE(tab->baobiao()->charts(), nullptr);
  EXPECT_EQ(tab->baobiao()->form(), nullptr);
  EXPECT_EQ(clickDescriptions("clickFinanceBaobiao"), (std::vector<std::string>{"1", "0", "0"}));

  // The composition's business / region switch and its report.
  click(tab->gouchen()->typeSwitch(), tab->gouchen()->typeSwitch()->optionRect(1).center());
  EXPECT_EQ(s.selectedSegmentType.value(), SegmentType::Region);
  settle();
  EXPECT_EQ(financeRequests(), 0);
}

TEST_F(FinanceTab, HiddenTabLeavesTheRefreshAndAnotherSymbolLoadsAfresh) {
  auto tab = makeTab(QStringLiteral("00700.hk"));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  ui::RefreshContainer* refresh = tab->refreshContainer();
  refresh->onVisibleFraction(0.0);
  EXPECT_FALSE(refresh->isRegistered());
  refresh->onVisibleFraction(0.4);
  EXPECT_TRUE(refresh->isRegistered());

  sim->clearRequests();
  FinanceModel* before = tab->model();
  tab->setSymbol(QStringLiteral("AAPL.us"));
  EXPECT_NE(tab->model(), before);
  EXPECT_EQ(tab->model()->states().incomeStatus.value(), LoadStatus::loading);
  EXPECT_EQ(tab->market(), core::MarketType::us);
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  EXPECT_EQ(onlyBody(QLatin1String("/finance/income/v1"))["symbol"], "AAPL.us");
  EXPECT_EQ(onlyBody(QLatin1String(sim::kKeyIndicatorPath))["symbol"], "AAPL.US");
  EXPECT_EQ(tab->baobiao()->header()->title(), QStringLiteral("基本报表（单位：美元）"));
  EXPECT_EQ(tab->model()->states().incomes->front().symbol, QStringLiteral("AAPL.us"));
  // The same symbol again changes nothing.
  sim->clearRequests();
  tab->setSymbol(QStringLiteral("AAPL.us"));
  settle();
  EXPECT_EQ(financeRequests(), 0);
}

// Another security of the same market keeps the panels (a workspace card
// switching securities) but nothing else: the choices go back to a new
// tab's, and an answer for the old security still in flight changes nothing.
TEST_F(FinanceTab, AnotherSecurityOfTheMarketKeepsThePanelsAndDropsTheOldAnswers) {
  auto tab = makeTab(QStringLiteral("00700.hk"));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  FinanceModel* model = tab->model();
  Zhibiao* zhibiao = tab->zhibiao();
  Baobiao* baobiao = tab->baobiao();
  _State& s = model->states();
  s.keyIndicatorType = KeyIndicatorType::PB;
  baobiao->select(1);
  ASSERT_NE(baobiao->form(), nullptr);
  // The old security's reload answers late.
  sim->script(QStringLiteral("/finance/income/v1"),
              sim::ScriptedReply{.match = [](const sim::RecordedRequest& r) {
                                   return r.json().value_or(Json::object()).value("symbol", "") == "00700.hk";
                                 },
                                 .delayMs = 400});
  async::spawn(tab->loadData());
  ASSERT_TRUE(spinUntil([&] { return sim->requests(QStringLiteral("/finance/income/v1")).size() >= 2; }));

  tab->setSymbol(QStringLiteral("00005.hk"));
  EXPECT_EQ(tab->model(), model);
  EXPECT_EQ(tab->zhibiao(), zhibiao);
  EXPECT_EQ(tab->baobiao(), baobiao);
  EXPECT_EQ(s.keyIndicatorType.value(), KeyIndicatorType::ROE);
  EXPECT_EQ(s.incomeStatus.value(), LoadStatus::loading);
  EXPECT_TRUE(s.incomes->empty());
  EXPECT_EQ(baobiao->selection(), (std::array<bool, 2>{true, false})) << "the charts again";
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  QTest::qWait(600);  // the late answer is in
  ASSERT_FALSE(s.incomes->empty());
  for (const auto& income : s.incomes.value()) EXPECT_EQ(income.symbol, QStringLiteral("00005.hk"));
}

TEST_F(FinanceTab, AnswersArrivingTogetherCostOneRebuild) {
  auto tab = makeTab(QStringLiteral("00700.hk"));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  const int before = tab->rebuildCount();
  _State& s = tab->model()->states();
  s.keyIndicatorType = KeyIndicatorType::PB;
  s.incomeReportType = ReportType::HalfYear;
  s.activeIndexCash = 1;
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(tab->rebuildCount(), before + 1);
  // Only the charts whose points changed are built again.
  BaobiaoCharts* charts = tab->baobiao()->charts();
  const int balanceBuilds = charts->chartBuilds(BaobiaoCharts::balance);
  const int incomeBuilds = charts->chartBuilds(BaobiaoCharts::income);
  const int indicatorBuilds = tab->zhibiao()->chartBuilds();
  s.incomeReportType = ReportType::Year;
  settle();
  EXPECT_EQ(charts->chartBuilds(BaobiaoCharts::balance), balanceBuilds);
  EXPECT_EQ(charts->chartBuilds(BaobiaoCharts::income), incomeBuilds + 1);
  EXPECT_EQ(tab->zhibiao()->chartBuilds(), indicatorBuilds);
  s.keyIndicatorReportType = ReportType::HalfYear;
  settle();
  EXPECT_EQ(tab->zhibiao()->chartBuilds(), indicatorBuilds + 1);
  EXPECT_EQ(charts->chartBuilds(BaobiaoCharts::income), incomeBuilds + 1);
}

TEST_F(FinanceTab, IndicatorButtonsLegendsAndAxisTexts) {
  auto tab = makeTab(QStringLiteral("00700.hk"));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  Zhibiao* z = tab->zhibiao();
  click(z->buttons()->button(KeyIndicatorType::PB));
  EXPECT_EQ(clicksWithKey(QStringLiteral("PB")), 1);
  settle();
  ASSERT_TRUE(z->buttons()->button(KeyIndicatorType::PB)->isSelected());
  click(z->buttons()->button(KeyIndicatorType::PB));
  EXPECT_EQ(clicksWithKey(QStringLiteral("PB")), 1);

  z->handleClick(KeyIndicatorType::JZC);
  settle();
  EXPECT_EQ(z->legend()->text(), QStringLiteral("每股净资产 | 同比增长率"));
  z->handleClick(KeyIndicatorType::ROA);
  settle();
  EXPECT_EQ(z->legend()->text(), QStringLiteral("总资产收益率 (ROA) | 同比增长率"));

  EXPECT_EQ(Zhibiao::leftAxisText(KeyIndicatorType::PE, 8), QStringLiteral("8.00"));
  EXPECT_EQ(Zhibiao::leftAxisText(KeyIndicatorType::ROE, 8), QStringLiteral("8.00%"));
  EXPECT_EQ(Zhibiao::leftAxisText(KeyIndicatorType::EPS, -1.2), QStringLiteral("-1.20"));
  EXPECT_EQ(Zhibiao::leftAxisText(KeyIndicatorType::ROE, 12.5), QStringLiteral("12.50%"));
  EXPECT_EQ(Zhibiao::rightAxisText(5.2), QStringLiteral("+5.20%"));
  EXPECT_EQ(Zhibiao::rightAxisText(-3.1), QStringLiteral("-3.10%"));
  EXPECT_EQ(Zhibiao::rightAxisText(0), QStringLiteral("0.00%"));
  EXPECT_EQ(z->chart()->config().leftFormatter(8, -1), QStringLiteral("8.00%"));
  // A period without reports shows no data.
  sim->enqueue(QLatin1String(sim::kKeyIndicatorPath), HttpReply::success(Json{{"data", Json::array()}}));
  (void)wait(tab->model()->fetchKeyIndicator(tab->symbol()));
  settle();
  EXPECT_EQ(z->chartArea()->status(), LoadStatus::noData);
}

TEST_F(FinanceTab, CompositionPressesShareOneIndexWithTheTable) {
  auto tab = makeTab(QStringLiteral("00700.hk"));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  Gouchen* g = tab->gouchen();
  ASSERT_GE(g->table()->data().size(), 3u);
  // A point just outside the pie's edge, in the middle of sector 2: sectors
  // run clockwise from twelve o'clock.
  const std::vector<pie::DataItem>& sectors = g->pie()->tempData();
  ASSERT_GE(sectors.size(), 3u);
  const double mid = *sectors[0].angle + *sectors[1].angle + *sectors[2].angle / 2;
  const qreal edge = std::min<qreal>(g->pie()->width(), 150) / 2 + 3;
  const QPoint outside(qRound(g->pie()->width() / 2.0 + edge * std::sin(mid)), qRound(75 - edge * std::cos(mid)));
  const QColor sector2 = gouchenPalette(false)[2];
  EXPECT_NE(g->pie()->grab().toImage().pixelColor(outside), sector2);
  // Row 2 pressed: sector 2 pops and the row grows to 1.05.
  const QRect row2 = g->table()->rowRect(2);
  QTest::mousePress(g->table(), Qt::LeftButton, Qt::NoModifier, row2.center());
  ASSERT_TRUE(spinUntil([&] { return g->scale() >= 1.05 - 1e-9; }, 3000));
  ASSERT_TRUE(spinUntil([&] { return !g->pie()->isAnimating(); }, 3000));
  EXPECT_EQ(g->pie()->grab().toImage().pixelColor(outside), sector2);
  EXPECT_EQ(g->pie()->selectedIndex(), 2);
  EXPECT_EQ(g->table()->scaleOf(2), g->scale());
  EXPECT_EQ(g->table()->scaleOf(1), 1.0);
  QTest::mouseRelease(g->table(), Qt::LeftButton, Qt::NoModifier, row2.center());
  ASSERT_TRUE(spinUntil([&] { return g->scale() <= 1.0 + 1e-9; }, 3000));
  EXPECT_EQ(g->selectedIndex(), 2);
  // Sector 0 pressed: row 0 grows; the release shrinks it.
  g->doPressed(0);
  ASSERT_TRUE(spinUntil([&] { return g->scale() >= 1.05 - 1e-9; }, 3000));
  EXPECT_EQ(g->table()->scaleOf(0), g->scale());
  g->doPressedReleased(0);
  ASSERT_TRUE(spinUntil([&] { return g->scale() <= 1.0 + 1e-9; }, 3000));

  // Eleven slices: the eleventh takes the first colour again.
  const std::vector<QColor> palette = gouchenPalette(false);
  EXPECT_EQ(palette.size(), 10u);
  EXPECT_EQ(palette[10 % palette.size()], palette[0]);

  // A negative slice: drawn lists keep the store's indexes.
  const std::vector<pie::DataItem> slices{{QStringLiteral("a"), 70.0, 70.0, {}, {}},
                                          {QStringLiteral("b"), -10.0, -10.0, {}, {}},
                                          {QStringLiteral("c"), 40.0, 40.0, {}, {}}};
  const std::vector<pie::DataItem> drawn = gouchenPieSlices(slices);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].ratio, 0.0);
  EXPECT_NEAR(*drawn[2].ratio, 40.0 / 110.0 * 100.0, 1e-9);
  const std::vector<pie::DataItem> filtered = pie::filterList(drawn);
  ASSERT_EQ(filtered.size(), 3u);
  EXPECT_EQ(filtered[1].angle, 0.0);
  EXPECT_EQ(gouchenReportText(QStringLiteral("2022-I")), QStringLiteral("2022年中报"));
  EXPECT_EQ(gouchenReportText(QStringLiteral("2023-F")), QStringLiteral("2023年报"));

  // Sectors and rows share the palette of the theme shown, also after a switch.
  for (const bool dark : {false, true}) {
    theme::AppTheme::of(nullptr).setThemeType(dark ? theme::pcDarkTheme() : theme::pcLightTheme());
    QCoreApplication::processEvents();
    const std::vector<QColor> colours = gouchenPalette(dark);
    ASSERT_EQ(g->table()->dotColours(), colours);
    for (std::size_t i = 0; i < g->pie()->data().size(); ++i) {
      EXPECT_EQ(g->pie()->data()[i].color, colours[i % colours.size()]) << i;
    }
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

TEST_F(FinanceTab, FormCellsAndTitlesOpenTheFullStatement) {
  auto tab = makeTab(QStringLiteral("00700.hk"));
  ASSERT_TRUE(spinUntil([&] { return allLoaded(*tab); }));
  tab->baobiao()->select(1);
  BaobiaoForm* form = tab->baobiao()->form();
  ASSERT_NE(form, nullptr);
  // No report of the chosen type: every cell "--" under success.
  Income incomes;
  incomes.reportType = QStringLiteral("F");
  incomes.reportDate = QDate(2024, 12, 31);
  tab->model()->states().incomes = std::vector<Income>{incomes};
  tab->model()->states().incomeReportType = ReportType::Season;
  settle();
  _SimpleTableBody* body = form->table(BaobiaoForm::income)->body();
  EXPECT_EQ(form->table(BaobiaoForm::income)->area()->status(), LoadStatus::success);
  ASSERT_EQ(body->items().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(body->rowTexts(i)[1], QStringLiteral("--"));
    EXPECT_EQ(body->rowTexts(i)[2], QStringLiteral("--"));
  }
  EXPECT_EQ(body->reportTypeText(), QStringLiteral("季报"));
  EXPECT_EQ(form->table(BaobiaoForm::balance)->body()->items().size(), 7u);
  EXPECT_EQ(form->table(BaobiaoForm::cash)->body()->items().size(), 4u);

  Income r;
  r.operatingIncome = 987000000.0;
  r.operatingIncomeGrowth = 12.346;
  r.grossProfitYoY = -3.0;
  r.grossProfitMargin = 35.1;
  r.basicEPS = 0.5;
  body->setItems(BaobiaoForm::incomeItems(r), ReportType::Year);
  EXPECT_EQ(body->rowTexts(0)[1], QStringLiteral("12.35%"));
  EXPECT_EQ(body->rowTexts(0)[2], QStringLiteral("9.87亿"));
  EXPECT_EQ(body->rowTexts(1)[1], QStringLiteral("-3.00%"));
  EXPECT_EQ(body->rowTexts(2)[2], QStringLiteral("35.10"));
  EXPECT_EQ(body->rowTexts(9)[2], QStringLiteral("0.50"));

  // The balance title opens the full statement at page 1, report 1.
  click(form->table(BaobiaoForm::balance)->titleRow());
  ASSERT_EQ(f10Calls.size(), 1u);
  EXPECT_EQ(f10Calls[0].initial, 1);
  EXPECT_EQ(f10Calls[0].report, 1);
  EXPECT_TRUE(f10Calls[0].quote.is_object());
}

}  // namespace tab_test
}  // namespace qorvi::module::finance
