// The company-data window's pieces in one engine against the simulator over
// TLS: the main window's "f10" loads (the end date on a fake clock, failures,
// unknown names), the window description and its re-aiming event, the index
// page following new parameters, and each tab's contents, sorting, empty and
// failed states. The tabs' window methods are answered by the "f10" group of
// this engine.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/profiles/profiles_page_info.h"
#include "app/module/quotes/pages/profiles/profiles_page_parts.h"
#include "app/module/quotes/pages/self_select/capital_flow_page.h"
#include "app/module/quotes/pages/self_select/capital_flow_view_model.h"
#include "app/module/quotes/pages/self_select/company_profile_page.h"
#include "app/module/quotes/pages/self_select/company_profile_view_model.h"
#include "app/module/quotes/pages/self_select/corporate_actions_page.h"
#include "app/module/quotes/pages/self_select/corporate_actions_view_model.h"
#include "app/module/quotes/pages/self_select/f10_base_report_page.h"
#include "app/module/quotes/pages/self_select/f10_base_report_view_model.h"
#include "app/module/quotes/pages/self_select/f10_index_page.h"
#include "app/module/quotes/pages/self_select/f10_index_view_model.h"
#include "app/module/quotes/pages/self_select/f10_list_widget.h"
#include "app/module/quotes/pages/self_select/f10_table_item.h"
#include "app/module/quotes/pages/self_select/f10_window_info.h"
#include "app/module/quotes/pages/self_select/f10_window_methods.h"
#include "app/module/quotes/pages/self_select/main_holders_page.h"
#include "app/module/quotes/pages/self_select/main_holders_view_model.h"
#include "app/module/quotes/pages/self_select/profile_html.h"
#include "app/module/quotes/pages/self_select/stock_info_widget.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/profiles/profiles_models.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/self_select/f10_window_method_group.h"
#include "app/module/utils/tables/common_card/empty_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/qorv_table.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "clock/fake_clock.h"
#include "simulator/company_data_book.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using self_select::F10Event;
using self_select::F10Window;
using self_select::F10WindowMethodGroup;
using sim::CompanyDataBook;
using sim::HttpReply;
using test::drainEvents;
using test::waitUntil;

quote::QuoteModel quoteOf(const QString& symbol, const QString& name, std::optional<double> change = 1.2) {
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->last = 388.2;
  snapshot->change = change;
  snapshot->changeRate = change ? *change / 387.0 * 100 : 0;
  snapshot->preClose = 387.0;
  return quote::QuoteModel(symbol, name, name, name, snapshot);
}

class F10WindowTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    // The tabs ask this engine's "f10" group, as a sub-window asks the main window's.
    F10WindowMethods::setCallForTesting([](window::WMethod m) -> QCoro::Task<Json> {
      static F10WindowMethodGroup group;
      return group.onCall(0, m.name, m.data);
    });
  }
  void TearDown() override {
    F10WindowMethods::setCallForTesting({});
    profiles_pages::setLinkOpenerForTesting({});
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    quote::test::QuoteSimFixture::TearDown();
  }

  static Json call(const QString& name, const Json& data) {
    F10WindowMethodGroup group;
    return wait(group.onCall(0, name, data));
  }
  template <class Page>
  static bool settled(Page* page) {
    return waitUntil([&] { return page->status()->status() != ui::WidgetStatus::initial; }, 20000);
  }
  static QStringList headerTexts(table::QorvTable* t) {
    QStringList out;
    for (const auto& c : t->config().columns) out << c.headerBuilder().text;
    return out;
  }
  static QString cell(table::QorvTable* t, int row, int column) {
    return t->config().columns[std::size_t(column)].cellBuilder(row).text;
  }
};

TEST_F(F10WindowTest, TheMainWindowGroupLoadsStatementsToTodayAndAnswersUnknownNamesWithNull) {
  // 5 January 2026, late in the evening UTC: the local date decides.
  clock::FakeClock fake(QDateTime(QDate(2026, 1, 5), QTime(3, 0), Qt::UTC));
  clock::ScopedDefaultClock scoped(fake);
  const QString day = QStringLiteral("%1").arg(F10WindowMethodGroup::endDate(fake.nowUtc().toLocalTime().date()));
  EXPECT_EQ(F10WindowMethodGroup::endDate(QDate(2026, 1, 5)), QStringLiteral("2026-1-5"));
  EXPECT_EQ(F10WindowMethodGroup::endDate(QDate(2026, 11, 25)), QStringLiteral("2026-11-25"));

  struct Case {
    QString method;
    const char* path;
    sim::Statement statement;
  } cases[] = {{F10WindowMethodGroup::kIncoming, sim::kIncomePath, sim::Statement::income},
               {F10WindowMethodGroup::kBalance, sim::kBalancePath, sim::Statement::balance},
               {F10WindowMethodGroup::kCrash, sim::kCashPath, sim::Statement::cash}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method.toStdString());
    const Json answer = call(c.method, "00700.hk");
    EXPECT_EQ(answer["status"], true);
    EXPECT_EQ(answer["data"].size(), CompanyDataBook::statements(c.statement, QStringLiteral("00700.hk")).size());
    const Json body = onlyBody(QLatin1String(c.path));
    EXPECT_EQ(body, (Json{{"symbol", "00700.hk"}, {"startDate", "1970-01-01"}, {"endDate", day.toStdString()}}));
  }
  sim->enqueue(QLatin1String(sim::kBalancePath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  EXPECT_EQ(call(F10WindowMethodGroup::kBalance, "00700.hk"), (Json{{"status", false}}));
  EXPECT_TRUE(call(QStringLiteral("get_nothing"), "00700.hk").is_null());
}

TEST_F(F10WindowTest, TheCapitalFlowGroupAnswersSixtyRowsOrNullForAnUnknownMarket) {
  const Json rows = call(F10WindowMethodGroup::kCapitalFlowSixty, "00700.hk");
  ASSERT_TRUE(rows.is_array());
  EXPECT_EQ(rows.size(), 60u);
  for (const char* key : {"symbol", "capitalBigFunds", "capitalLargeFunds", "capitalMidFunds", "capitalSmallFunds", "date",
                          "close", "changeRate"}) {
    EXPECT_TRUE(rows[0].contains(key)) << key;
  }
  EXPECT_EQ(sim->hits(QStringLiteral("/v3/capital/flow/daily")), 1);
  EXPECT_EQ(call(F10WindowMethodGroup::kCapitalFlowSixty, "AAPL.us").size(), 60u);
  EXPECT_EQ(sim->hits(QStringLiteral("/v1/capital/flow/daily")), 1);
  EXPECT_TRUE(call(F10WindowMethodGroup::kCapitalFlowSixty, "NOPE").is_null());
}

TEST_F(F10WindowTest, TheDescriptionReadsItsArgumentsTolerantlyAndTheHandlerHearsOnlyItsEvent) {
  const quote::QuoteModel q = quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"));
  const Json args = F10Window::startArguments(q.toJson(), 3, 2);
  EXPECT_EQ(args["type"], "f10");
  auto info = std::dynamic_pointer_cast<F10WindowInfo>(f10WindowInfoCreator(args));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->type(), QStringLiteral("f10"));
  EXPECT_EQ(info->title(nullptr), QStringLiteral("个股资料"));
  EXPECT_EQ(info->initialIndex(), 3);
  EXPECT_EQ(info->reportIndex(), 2);
  EXPECT_EQ(info->quote().symbol, QStringLiteral("00700.hk"));
  // Missing and malformed values read as their defaults.
  auto loose = std::dynamic_pointer_cast<F10WindowInfo>(
      f10WindowInfoCreator(Json{{"type", "f10"}, {"initialIndex", "x"}, {"quote_info", 5}}));
  EXPECT_EQ(loose->initialIndex(), 0);
  EXPECT_EQ(loose->reportIndex(), 0);
  EXPECT_TRUE(loose->quote().symbol.isEmpty());

  F10EventHandler& handler = *info->handler();
  int notified = 0;
  QObject guard;
  handler.listen(&guard, [&] { ++notified; });
  wait(handler.onEvent(window::WEvent{QStringLiteral("other"), F10Event::kGroup, Json::object()}));
  EXPECT_EQ(notified, 0);
  const quote::QuoteModel other = quoteOf(QStringLiteral("AAPL.us"), QStringLiteral("Apple"));
  wait(handler.onEvent(window::WEvent{F10Event::kName, F10Event::kGroup, F10Event::eventData(other.toJson(), 5, 1)}));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(handler.quote().symbol, QStringLiteral("AAPL.us"));
  EXPECT_EQ(handler.typeIndex(), 5);
  EXPECT_EQ(handler.reportIndex(), 1);
}

TEST_F(F10WindowTest, TheIndexPageFollowsNewParametersKeyedByTheSecurity) {
  const quote::QuoteModel tencent = quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"));
  F10EventHandler handler(tencent, 9, 0);
  F10IndexContainer container(tencent, 9, 0, &handler);
  container.resize(880, 570);
  container.show();
  drainEvents();
  // A tab outside 0-6 is the capital flow, in the list and the content.
  EXPECT_EQ(container.model()->tabIndex(), 0);
  EXPECT_EQ(container.page()->list()->current(), F10Type::historyFundFlow);
  EXPECT_NE(qobject_cast<CapitalFlowContainer*>(container.page()->currentPage()), nullptr);

  const auto update = [&](const quote::QuoteModel& q, int tab, int report) {
    wait(handler.onEvent(window::WEvent{F10Event::kName, F10Event::kGroup, F10Event::eventData(q.toJson(), tab, report)}));
    drainEvents();
  };
  F10IndexPage* page = container.page();
  StockInfoWidget* header = page->header();
  QWidget* flow = page->currentPage();
  // Same security, same tab: nothing changes.
  update(tencent, 0, 0);
  EXPECT_EQ(container.page(), page);
  EXPECT_EQ(page->currentPage(), flow);
  // Same security, another tab: the header stays, the tab's page is new.
  update(quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯"), -3.0), 1, 2);
  EXPECT_EQ(container.page(), page);
  EXPECT_EQ(page->header(), header);
  EXPECT_EQ(header->parts().name, QStringLiteral("腾讯控股"));
  auto* report = qobject_cast<F10BaseReportContainer*>(page->currentPage());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->model()->statementIndex(), 2);
  // Clicking the selected tab keeps its page; another tab discards it.
  QTest::mouseClick(page->list(), Qt::LeftButton, {}, page->list()->rowRect(F10Type::baseReport).center());
  drainEvents();
  EXPECT_EQ(page->currentPage(), report);
  QTest::mouseClick(page->list(), Qt::LeftButton, {}, page->list()->rowRect(F10Type::mainBrief).center());
  drainEvents();
  EXPECT_NE(qobject_cast<MainHoldersContainer*>(page->currentPage()), nullptr);
  EXPECT_EQ(page->list()->current(), F10Type::mainBrief);
  // Another security: a new page with its header.
  update(quoteOf(QStringLiteral("AAPL.us"), QStringLiteral("Apple")), 2, 0);
  ASSERT_NE(container.page(), page);
  EXPECT_EQ(container.page()->header()->quote().symbol, QStringLiteral("AAPL.us"));
  EXPECT_NE(qobject_cast<CompanyProfileContainer*>(container.page()->currentPage()), nullptr);
}

TEST_F(F10WindowTest, TheHeaderShowsNoArrowAndTheFlatColourWithoutAChange) {
  const auto& palette = theme::AppTheme::instance().color();
  StockInfoWidget up(quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), 1.2));
  EXPECT_EQ(up.parts().arrow, 0xE69Fu);
  StockInfoWidget down(quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), -1.2));
  EXPECT_EQ(down.parts().arrow, 0xE6A0u);
  StockInfoWidget none(quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), std::nullopt));
  EXPECT_EQ(none.parts().arrow, 0u);
  EXPECT_EQ(none.parts().color, palette.flat);
}

TEST_F(F10WindowTest, StatementsShowOneColumnPerPeriodLoadWhenFirstChosenAndReloadOnALanguageChange) {
  const QString hk = QStringLiteral("00700.hk");
  Json three = CompanyDataBook::statements(sim::Statement::cash, hk);
  three.erase(three.begin() + 3, three.end());
  sim->enqueue(QLatin1String(sim::kCashPath), HttpReply::success(Json{{"data", three}}));
  // Opened at the cash-flow statement: only that one loads.
  F10BaseReportContainer tab(quoteOf(hk, QStringLiteral("腾讯控股")), 2, nullptr);
  tab.resize(736, 540);
  tab.show();
  ASSERT_TRUE(settled(tab.page()));
  ASSERT_TRUE(waitUntil([&] { return tab.page()->table() != nullptr; }));
  EXPECT_EQ(tab.page()->segment()->selected(), 2);
  EXPECT_EQ(sim->hits(QLatin1String(sim::kIncomePath)), 0);
  table::QorvTable* t = tab.page()->table();
  // The item column, then each record's year-on-year and value columns.
  ASSERT_EQ(t->config().columns.size(), 7u);
  EXPECT_EQ(t->config().columns[0].width, 248);
  EXPECT_EQ(t->config().columns[1].width, 120);
  EXPECT_EQ(t->config().pinColumnCount, 1);
  EXPECT_TRUE(headerTexts(t)[0].startsWith(QStringLiteral("科目")));
  EXPECT_GT(t->config().rowCount, 5);

  // A statement without records: a table without columns, not the empty view.
  sim->enqueue(QLatin1String(sim::kIncomePath), CompanyDataBook::scripted(sim::Statement::income, sim::StatementScript::emptyList, hk));
  tab.page()->segment()->setSelected(0);
  tab.model()->onTapTab(0);
  ASSERT_TRUE(waitUntil([&] { return sim->hits(QLatin1String(sim::kIncomePath)) == 1 && tab.page()->table() != nullptr; }));
  drainEvents();
  EXPECT_EQ(tab.page()->status()->status(), ui::WidgetStatus::content);
  EXPECT_TRUE(tab.page()->table()->config().columns.empty());
  EXPECT_EQ(tab.page()->table()->config().rowCount, 0);

  // Another language: all three again, the balance sheet never shown included.
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  EXPECT_TRUE(waitUntil([&] {
    return sim->hits(QLatin1String(sim::kIncomePath)) == 2 && sim->hits(QLatin1String(sim::kBalancePath)) == 1 &&
           sim->hits(QLatin1String(sim::kCashPath)) == 2;
  }));
}

TEST_F(F10WindowTest, AStatementThatFailsShowsTheEmptyViewAndOneThatDoesNotReadTheErrorView) {
  const QString hk = QStringLiteral("00005.hk");
  sim->enqueue(QLatin1String(sim::kIncomePath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  F10BaseReportContainer failed(quoteOf(hk, QStringLiteral("汇丰控股")), 7, nullptr);
  failed.resize(736, 540);
  failed.show();
  ASSERT_TRUE(settled(failed.page()));
  EXPECT_EQ(failed.model()->statementIndex(), 0);
  EXPECT_EQ(failed.page()->status()->status(), ui::WidgetStatus::empty);
  EXPECT_NE(dynamic_cast<EmptyWidget*>(failed.page()->status()->view()), nullptr);

  sim->enqueue(QLatin1String(sim::kIncomePath), CompanyDataBook::scripted(sim::Statement::income, sim::StatementScript::missingReportDate, hk));
  F10BaseReportContainer broken(quoteOf(hk, QStringLiteral("汇丰控股")), 0, nullptr);
  broken.resize(736, 540);
  broken.show();
  ASSERT_TRUE(settled(broken.page()));
  EXPECT_EQ(broken.page()->status()->status(), ui::WidgetStatus::error);
  // Its retry loads again.
  auto* retry = broken.page()->status()->view()->findChild<QWidget*>();
  ASSERT_NE(retry, nullptr);
  broken.page()->status()->load(true);
  EXPECT_TRUE(waitUntil([&] { return broken.page()->table() != nullptr; }));
  EXPECT_GT(broken.page()->table()->config().columns.size(), 7u);
}

Json flowRow(const char* date, std::optional<double> close, std::optional<double> rate, std::optional<double> total) {
  Json r{{"symbol", "00700.hk"}, {"date", date}, {"capitalLargeFunds", 1.5e6}, {"capitalBigFunds", -2e5},
         {"capitalMidFunds", 0.0}, {"capitalSmallFunds", 3e4}};
  if (close) r["close"] = *close;
  if (rate) r["changeRate"] = *rate;
  if (total) r["totalFunds"] = *total;
  return r;
}

TEST_F(F10WindowTest, CapitalFlowSortsByTheTappedHeaderThroughAscendingDescendingAndDateOrder) {
  // The rows as the server sends them, newest first.
  const Json rows = Json::array({flowRow("2024-03-06", 12.5, 1.2, 3e6), flowRow("2024-03-05", std::nullopt, -0.4, std::nullopt),
                                 flowRow("2024-03-04", 11.0, 2.5, -1e6), flowRow("2024-03-01", 13.2, -1.1, 0.0)});
  F10WindowMethods::setCallForTesting([rows](window::WMethod) -> QCoro::Task<Json> { co_return rows; });
  CapitalFlowContainer tab(quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  tab.resize(820, 540);
  tab.show();
  ASSERT_TRUE(settled(tab.page()));
  table::QorvTable* t = tab.page()->table();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->config().columns.size(), 8u);
  EXPECT_EQ(t->config().pinColumnCount, 1);
  const auto dates = [&] {
    QStringList out;
    for (int r = 0; r < t->config().rowCount; ++r) out << cell(t, r, 0);
    return out;
  };
  const auto tap = [&](int column) {
    table::GridView* view = tab.page()->table()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->headerCellRect(column).center().toPoint());
    drainEvents();
    t = tab.page()->table();
  };
  const auto& palette = theme::AppTheme::instance().color();
  // Close with three decimals in the change's colour; a missing net inflow in grey.
  EXPECT_EQ(cell(t, 0, 1), QStringLiteral("12.500"));
  EXPECT_EQ(t->config().columns[1].cellBuilder(0).color, palette.raiseFall(1.2));
  EXPECT_EQ(cell(t, 0, 2), QStringLiteral("+1.20%"));
  EXPECT_EQ(cell(t, 1, 3), QStringLiteral("--"));
  EXPECT_EQ(t->config().columns[3].cellBuilder(1).color, QColor::fromRgba(0xFF666666));
  EXPECT_EQ(t->config().columns[4].cellBuilder(1).color, palette.raiseFall(1.5e6));
  EXPECT_EQ(t->config().columns[6].cellBuilder(1).color, QColor::fromRgba(0xFF666666));

  tap(0);  // the date does not sort
  EXPECT_EQ(tab.model()->direction(), table::SortDirection::none);
  tap(1);
  EXPECT_EQ(dates(), (QStringList{"2024-03-05", "2024-03-04", "2024-03-06", "2024-03-01"}));
  EXPECT_EQ(tab.model()->direction(), table::SortDirection::ascend);
  EXPECT_EQ(tab.model()->sortColumn(), 1);
  tap(1);
  EXPECT_EQ(dates(), (QStringList{"2024-03-01", "2024-03-06", "2024-03-04", "2024-03-05"}));
  EXPECT_EQ(tab.model()->direction(), table::SortDirection::descend);
  tap(1);
  EXPECT_EQ(dates(), (QStringList{"2024-03-06", "2024-03-05", "2024-03-04", "2024-03-01"}));
  EXPECT_EQ(tab.model()->direction(), table::SortDirection::none);
  // "收盘价" then "涨跌幅": the cycle goes on, the arrow moves.
  tap(1);
  tap(2);
  EXPECT_EQ(tab.model()->sortColumn(), 2);
  EXPECT_EQ(tab.model()->direction(), table::SortDirection::descend);
  EXPECT_EQ(dates(), (QStringList{"2024-03-04", "2024-03-06", "2024-03-05", "2024-03-01"}));
}

TEST_F(F10WindowTest, CapitalFlowLeavesTheAreaBlankWhenTheMainWindowFailed) {
  F10WindowMethods::setCallForTesting([](window::WMethod) -> QCoro::Task<Json> { co_return Json(nullptr); });
  CapitalFlowContainer failed(quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  failed.show();
  ASSERT_TRUE(settled(failed.page()));
  EXPECT_EQ(failed.page()->status()->status(), ui::WidgetStatus::error);
  EXPECT_EQ(failed.page()->status()->view()->metaObject(), &QWidget::staticMetaObject);
  F10WindowMethods::setCallForTesting([](window::WMethod) -> QCoro::Task<Json> { co_return Json::array(); });
  CapitalFlowContainer empty(quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  empty.show();
  ASSERT_TRUE(settled(empty.page()));
  EXPECT_EQ(empty.page()->status()->status(), ui::WidgetStatus::empty);
}

TEST_F(F10WindowTest, TheProfileShowsPlainTextsLinksOnlyInLinkRowsAndWhitelistedHtml) {
  Json info = CompanyDataBook::companyInfo(QStringLiteral("00700.hk"));
  info.erase("numberOfEmployees");
  info.erase("telephone");
  info["chairman"] = "马化腾 https://www.example.com/chair";
  info["comBusiness"] = "<b>游戏</b> 见 www.example.com";
  info["comProfile"] = "<p>简介<u>下划</u></p><script>alert(1)</script><a href=\"javascript:alert(2)\">点我</a>"
                       "<img src=\"https://tracker.example.com/x.png\"><a href=\"https://www.example.com/about\">关于</a>";
  sim->enqueue(QLatin1String(sim::kComInfoPath), HttpReply::success(Json{{"data", info}}));
  profiles::ProfilesPageModel pages;
  CompanyProfileContainer tab(pages, quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  tab.resize(736, 540);
  tab.show();
  ASSERT_TRUE(settled(tab.page()));
  auto* list = tab.page()->status()->view()->findChild<CompanyProfileList*>();
  ASSERT_NE(list, nullptr);
  const l10n::L10n t{};
  const auto value = [&](const QString& label) {
    for (const auto& r : list->rows()) {
      if (r.label == label) return r.value;
    }
    return QStringLiteral("<none>");
  };
  EXPECT_EQ(value(t.quotes_profiles_company_secretary()), QStringLiteral("王小明, 李大华"));
  EXPECT_EQ(value(t.quotes_profiles_staff_number()), QStringLiteral("0"));
  EXPECT_EQ(value(t.quotes_profiles_phone()), QStringLiteral("--"));
  // Only the website and business rows link their addresses; server markup
  // shows as text.
  int links = 0;
  for (QLabel* l : list->values()) {
    if (l->text().contains(QStringLiteral("<a "))) {
      ++links;
      EXPECT_TRUE(l->text().contains(QStringLiteral("text-decoration:underline")));
    }
    if (l->text().contains(QStringLiteral("马化腾"))) EXPECT_FALSE(l->text().contains(QStringLiteral("<a ")));
  }
  EXPECT_EQ(links, 2);
  bool businessEscaped = false;
  for (QLabel* l : list->values()) businessEscaped |= l->text().contains(QStringLiteral("&lt;b&gt;游戏"));
  EXPECT_TRUE(businessEscaped);

  ASSERT_NE(list->html(), nullptr);
  const QString html = list->html()->toHtml();
  EXPECT_FALSE(html.contains(QStringLiteral("alert")));
  EXPECT_FALSE(html.contains(QStringLiteral("javascript")));
  EXPECT_FALSE(html.contains(QStringLiteral("tracker")));
  EXPECT_TRUE(html.contains(QStringLiteral("https://www.example.com/about")));
  EXPECT_EQ(list->html()->toPlainText().contains(QStringLiteral("简介下划")), true);

  // Only web and mail addresses open; anything else opens nothing.
  QList<QUrl> opened;
  profiles_pages::setLinkOpenerForTesting([&](const QUrl& url) {
    opened << url;
    return true;
  });
  profiles_pages::openLink(QUrl(QStringLiteral("javascript:alert(3)")));
  profiles_pages::openLink(QUrl(QStringLiteral("https://www.example.com")));
  EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.example.com"))}));
}

TEST_F(F10WindowTest, TheProfileWhitelistKeepsTextAndSafeMarkupOnly) {
  struct Case {
    QString in;
    QString out;
  } cases[] = {
      {"<p style=\"background:url(http://x)\">a<br/>b</p>", "<p>a<br>b</p>"},
      {"<ul><li onclick=\"x()\">一</li></ul><strong>粗</strong><em>斜</em>", "<ul><li>一</li></ul><strong>粗</strong><em>斜</em>"},
      {"<iframe src=\"https://x\"></iframe>留<!-- note -->下", "留下"},
      {"<a href='mailto:ir@example.com'>信</a><a href=\"data:text/html,x\">坏</a>",
       "<a href=\"mailto:ir@example.com\">信</a><a>坏</a>"},
      {"1 < 2 <form><input value=x></form>", "1 &lt; 2 "},
  };
  for (const Case& c : cases) EXPECT_EQ(whitelistedProfileHtml(c.in), c.out) << c.in.toStdString();
}

TEST_F(F10WindowTest, HoldersShowOnceEachLargestFirstInBothViews) {
  const Json answer = Json::array({
      Json{{"holderName", "A"}, {"holdingNumber", 100.0}, {"holdingRatio", 5.2}, {"reportDate", "2024-06-30"}, {"changeNumber", 12345.0}},
      Json{{"holderName", "B"}, {"holdingRatio", "3.1%"}, {"reportDate", "2024-06-30"}},
      Json{{"holderName", "A"}, {"holdingNumber", 900.0}, {"reportDate", "2023-12-31"}},
      Json{{"holderName", "C"}, {"holdingNumber", 300.0}, {"reportDate", "2024-06-30"}},
      Json{{"holderName", "D"}, {"reportDate", "2024-06-30"}},
      Json{{"holdingNumber", 50.0}},
      Json{{"holdingNumber", 70.0}},
  });
  // The first of each name, largest holding first; missing holdings count as
  // 0 and keep their order.
  const Json current = MainHoldersViewModel::findCurrentHolders(answer);
  QStringList names;
  for (const Json& h : current) names << f10Text(h, "holderName");
  EXPECT_EQ(names, (QStringList{"C", "A", "", "B", "D"}));

  sim->enqueue(QLatin1String(sim::kHoldersPath), HttpReply::success(Json{{"data", answer}}));
  profiles::ProfilesPageModel pages;
  MainHoldersContainer tab(pages, quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  tab.resize(736, 540);
  tab.show();
  ASSERT_TRUE(settled(tab.page()));
  table::QorvTable* t = tab.page()->table();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->config().fixedWidth, 680);
  EXPECT_FALSE(t->config().columns[0].isFlex);
  EXPECT_TRUE(t->config().columns[1].isFlex);
  EXPECT_EQ(cell(t, 1, 0), QStringLiteral("A"));
  EXPECT_EQ(cell(t, 1, 1), QStringLiteral("100"));
  EXPECT_EQ(cell(t, 1, 2), QStringLiteral("5.2%"));
  EXPECT_EQ(cell(t, 3, 2), QStringLiteral("3.1%"));
  EXPECT_EQ(cell(t, 0, 2), QStringLiteral("%"));
  // The changes view, by a click on its segment.
  finance::CustomSegment* segment = tab.page()->segment();
  QTest::mouseClick(segment, Qt::LeftButton, {}, segment->segmentRect(1).center());
  drainEvents();
  EXPECT_EQ(tab.model()->selectedView(), 1);
  t = tab.page()->table();
  EXPECT_EQ(cell(t, 1, 1), QStringLiteral("A"));
  EXPECT_EQ(cell(t, 1, 2), QStringLiteral("1.23万"));
  EXPECT_EQ(cell(t, 0, 2), QStringLiteral("--"));
  EXPECT_EQ(cell(t, 1, 3), QStringLiteral("100"));
}

TEST_F(F10WindowTest, CorporateActionsFillTheirColumnsAndDateAnEventWithoutOneToday) {
  clock::FakeClock fake(QDateTime(QDate(2026, 3, 9), QTime(4, 0), Qt::UTC));
  clock::ScopedDefaultClock scoped(fake);
  const QString today = fake.nowUtc().toLocalTime().date().toString(QStringLiteral("yyyy/MM/dd"));
  profiles::ProfilesPageModel pages;
  ProfitPayoutContainer dividends(pages, quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  dividends.show();
  ASSERT_TRUE(settled(dividends.page()));
  table::QorvTable* d = dividends.page()->table();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(dividends.page()->areaWidth(), 679);
  EXPECT_EQ(cell(d, 0, 1), QStringLiteral("末期股息每股3.40港元以现金派发"));
  EXPECT_EQ(cell(d, 2, 0), today);

  EXPECT_EQ(ProfitPayoutPage::cellText(Json{{"plan", ""}}, 1), QStringLiteral("--"));
  EXPECT_EQ(ProfitPayoutPage::cellText(Json::object(), 5), QStringLiteral("--"));
  EXPECT_EQ(SplitJointPage::cellText(Json{{"reportDate", ""}}, 0), today);
  EXPECT_EQ(SplitJointPage::cellText(Json::object(), 4), QStringLiteral("--"));
  EXPECT_EQ(CompanyBuyPage::cellText(Json{{"highestPaidPerShare", 3}}, 3), QStringLiteral("3.00"));
  EXPECT_EQ(CompanyBuyPage::cellText(Json::object(), 4), QStringLiteral("--"));
  EXPECT_EQ(CompanyBuyPage::cellText(Json{{"purchasedRateSinceResolution", 0.55}}, 6), QStringLiteral("0.55%"));
  // Every date column writes one format, the one today's stand-in takes.
  const Json dated{{"reportDate", "2024-03-20"}, {"recordDate", "2024-05-17"}, {"exDate", "2024-05-16 00:00:00"},
                   {"paymentDate", "2024-05-31"}, {"tradeDate", "2024-04-02"}};
  EXPECT_EQ(ProfitPayoutPage::cellText(dated, 0), QStringLiteral("2024/03/20"));
  EXPECT_EQ(ProfitPayoutPage::cellText(dated, 3), QStringLiteral("2024/05/17"));
  EXPECT_EQ(ProfitPayoutPage::cellText(dated, 4), QStringLiteral("2024/05/16"));
  EXPECT_EQ(ProfitPayoutPage::cellText(dated, 5), QStringLiteral("2024/05/31"));
  EXPECT_EQ(CompanyBuyPage::cellText(dated, 0), QStringLiteral("2024/04/02"));
  EXPECT_EQ(SplitJointPage::cellText(dated, 0), QStringLiteral("2024/03/20"));
  EXPECT_EQ(SplitJointPage::cellText(dated, 1), QStringLiteral("2024/05/16"));
  EXPECT_EQ(f10Date(QStringLiteral("待定")), QStringLiteral("待定"));

  CompanyBuyContainer us(pages, quoteOf(QStringLiteral("AAPL.us"), QStringLiteral("Apple")));
  us.show();
  ASSERT_TRUE(settled(us.page()));
  ASSERT_NE(us.page()->table(), nullptr);
  EXPECT_EQ(us.page()->areaWidth(), 446);
  EXPECT_EQ(us.page()->table()->config().columns.size(), 5u);
  CompanyBuyContainer hk(pages, quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  hk.show();
  ASSERT_TRUE(settled(hk.page()));
  EXPECT_EQ(hk.page()->areaWidth(), 708);
  EXPECT_EQ(hk.page()->table()->config().columns.size(), 7u);

  // A failed request leaves the area blank; no events, the empty-data view.
  sim->enqueue(QLatin1String(sim::kSplitsPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  SplitJointContainer failed(pages, quoteOf(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股")));
  failed.show();
  ASSERT_TRUE(settled(failed.page()));
  EXPECT_EQ(failed.page()->status()->status(), ui::WidgetStatus::error);
  SplitJointContainer none(pages, quoteOf(QStringLiteral("NOPE.hk"), QStringLiteral("无")));
  none.show();
  ASSERT_TRUE(settled(none.page()));
  EXPECT_EQ(none.page()->status()->status(), ui::WidgetStatus::empty);
}

}  // namespace
}  // namespace qorvi::module::quotes
