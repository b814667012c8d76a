// The statements and rollover records of a trading account signed in at the
// simulated broker, offscreen: what each filter sends, how pages group and
// append, strict record reading, the PDF address that stays on the API's own
// host, and the routes that show both pages.
#include "clock/shifted_clock.h"
#include "record_pages_fixture.h"
#include "app/root/routes/module_list.h"
#include "app/config/settings.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/trade/account_mystatement_page.h"
#include "app/module/_main/pages/trade/account_rollover_record_page.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/module/utils/function/records/roll_over_list_tile.h"
#include "app/module/utils/function/records/statement_list_tile.h"
#include "app/module/utils/function/records/statement_pdf_address.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/chips/rollover_filters.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "clock/clock.h"
#include "simulator/statement_routes.h"
#include "simulator/user_book.h"
#include "support/pixel_count.h"
#include "support/test_support.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"

#include "../../../utils/broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {

using function::RecordFilterStrip;
using function::RollOverListTile;
using function::StatementListTile;
using function::statementPdfAddress;

namespace {

struct Opened {
  QUrl url;
  QString title;
};

TEST_F(RecordPages, StatementsLoadTheFullRangeFirstAndGroupByMonth) {
  std::vector<Opened> opened;
  AccountMystatementContainer screen({.openPdf = [&](const QUrl& url, const QString& title) { opened.push_back({url, title}); }});
  screen.resize(650, 500);
  screen.show();
  AccountMystatementPage& page = *screen.page();
  settle(page, sim::kStatementPath, 1);
  EXPECT_EQ(lastBody(sim::kStatementPath),
            (Json{{"pageSize", 20}, {"accountNumber", "80000001"}, {"stmtType", "all"}, {"pageNum", 1},
                  {"startDate", "2010-01-01"}, {"endDate", today().toStdString()}}));
  EXPECT_EQ(sent(sim::kStatementPath).last().header("Trade-Session").isEmpty(), false);
  EXPECT_EQ(page.loadStatus(), ListLoadStatus::idle);
  const auto months = screen.model().statementList();
  ASSERT_FALSE(months.empty());
  ui::GroupTableView& list = *page.list();
  EXPECT_EQ(list.sections().size(), months.size());
  EXPECT_EQ(page.filterTitles(), (QStringList{QStringLiteral("全部结单"), QStringLiteral("全部日期")}));
  EXPECT_FALSE(page.isItemHighlighted(0));
  EXPECT_FALSE(page.isItemHighlighted(1));

  // Pull-up appends the next page; the month cut by the page shows twice.
  QCoro::Task<ListLoadStatus> more = page.filterRequestData(page.startDate(), page.endDate(), page.statementType(), false);
  EXPECT_EQ(async::blockingWait(std::move(more)), ListLoadStatus::idle);
  EXPECT_EQ(lastBody(sim::kStatementPath)["pageNum"], 2);
  const auto& two = screen.model().statementList();
  ASSERT_GT(two.size(), months.size());
  int repeated = 0;
  for (std::size_t i = 1; i < two.size(); ++i) repeated += two[i].month == two[i - 1].month ? 1 : 0;
  EXPECT_EQ(repeated, 1);

  // A tap on a row opens its PDF on the API base with the date and type.
  const auto& first = *two[0].statements;
  page.openStatement(0, 0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url.toString(), config::Settings::baseUrl() + *first[0].pdfUrl);
  EXPECT_EQ(opened[0].title, *first[0].date + QStringLiteral("日结单"));
}

TEST_F(RecordPages, TheTypeFilterSendsItsWireValueAndTheDateItemHighlightsAnyOtherRange) {
  QString pickerStart;
  AccountMystatementPage::Options options;
  std::function<void(QString, QString, QString)> confirm;
  options.openDatePicker = [&](QWidget*, QString start, QString, QStringList titles,
                               std::function<void(QString, QString, QString)> onConfirm, std::function<void()>) {
    pickerStart = start;
    EXPECT_EQ(titles, (QStringList{"全部", "近1周", "近1月", "近3月"}));
    confirm = std::move(onConfirm);
  };
  AccountMystatementContainer screen(options);
  screen.resize(650, 500);
  screen.show();
  AccountMystatementPage& page = *screen.page();
  settle(page, sim::kStatementPath, 1);

  page.tapFilterItem(0);
  ASSERT_NE(page.typePanel(), nullptr);
  EXPECT_TRUE(page.isItemHighlighted(0)) << "open";
  page.typePanel()->choose(StatementFilterStatus::day);
  page.typePanel()->confirm();
  EXPECT_FALSE(page.isFilterOpen());
  settle(page, sim::kStatementPath, 2);
  EXPECT_EQ(lastBody(sim::kStatementPath)["stmtType"], "daily");
  EXPECT_EQ(page.filterTitles()[0], QStringLiteral("日结单"));
  EXPECT_TRUE(page.isItemHighlighted(0));
  for (const auto& month : screen.model().statementList()) {
    for (const auto& s : month.statements.value_or(std::vector<providers::Statements>{})) EXPECT_EQ(s.stmtType, "daily");
  }

  // Today to today is another range than the full one; the full one is not.
  page.tapFilterItem(1);
  ASSERT_TRUE(confirm);
  EXPECT_EQ(pickerStart, QStringLiteral("2010-01-01"));
  confirm(today(), today(), QStringLiteral("自定义日期"));
  settle(page, sim::kStatementPath, 3);
  EXPECT_EQ(lastBody(sim::kStatementPath)["startDate"], today().toStdString());
  EXPECT_TRUE(page.isItemHighlighted(1));
  page.tapFilterItem(1);
  confirm(QStringLiteral("2010-01-01"), today(), QStringLiteral("全部日期"));
  settle(page, sim::kStatementPath, 4);
  EXPECT_FALSE(page.isItemHighlighted(1));
  EXPECT_EQ(page.filterTitles()[1], QStringLiteral("全部日期"));
}

TEST_F(RecordPages, AMonthWithoutStatementsHasAHeaderAndAMonthlyStatementNotFirstIsGrey) {
  const QString month = clock::defaultClock().todayIn(clock::kHongKong).addMonths(-1).toString(QStringLiteral("yyyy-MM"));
  sim->enqueue(QString::fromLatin1(sim::kStatementPath),
               sim::HttpReply::success(Json{{"current", 1},
                                            {"pages", 1},
                                            {"dataList",
                                             {{{"month", month.toStdString()}, {"statements", nullptr}},
                                              {{"month", "2026-01"},
                                               {"statements",
                                                {{{"stmtType", "daily"}, {"date", "2026-01-30"}, {"pdfUrl", "/a.pdf"}},
                                                 {{"stmtType", "monthly"}, {"date", "2026-01-31"}, {"pdfUrl", "/b.pdf"}}}}}}}}));
  AccountMystatementContainer screen;
  screen.resize(650, 500);
  screen.show();
  AccountMystatementPage& page = *screen.page();
  settle(page, sim::kStatementPath, 1);
  EXPECT_EQ(page.loadStatus(), ListLoadStatus::noMore);
  ui::GroupTableView& list = *page.list();
  ASSERT_EQ(list.sections().size(), 2u);
  EXPECT_TRUE(list.sections()[0].hasHeader());
  EXPECT_EQ(list.sections()[0].rowCount, 0);
  // Header 0, header 1, then the rows.
  auto monthly = std::dynamic_pointer_cast<StatementListTile>(list.item(3));
  ASSERT_TRUE(monthly);
  EXPECT_TRUE(monthly->isMonthly());
  EXPECT_EQ(monthly->circleColor(), QColor::fromRgba(0xFFA18A8A));
  EXPECT_EQ(monthly->typeText(list), QStringLiteral("月结单"));
  auto daily = std::dynamic_pointer_cast<StatementListTile>(list.item(2));
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->timeText(list), QStringLiteral("结单时间：2026-01-30"));
}

TEST_F(RecordPages, FailedAndOddAnswersFailTheLoadAndKeepTheList) {
  AccountMystatementContainer screen;
  screen.resize(650, 500);
  screen.show();
  AccountMystatementPage& page = *screen.page();
  settle(page, sim::kStatementPath, 1);
  const auto shown = screen.model().statementList();
  const int pageBefore = screen.model().currentPage();
  const sim::HttpReply replies[] = {
      sim::HttpReply::failure(QStringLiteral("60001"), QStringLiteral("系统繁忙")),
      sim::HttpReply::success(Json{{"current", "1"}, {"pages", 2}, {"dataList", Json::array()}}),
      sim::HttpReply::success(Json{{"current", 1}, {"pages", 2}, {"dataList", Json::object()}}),
      sim::HttpReply::success(Json::array({1, 2})),
  };
  for (const sim::HttpReply& reply : replies) {
    sim->enqueue(QString::fromLatin1(sim::kStatementPath), reply);
    QCoro::Task<ListLoadStatus> more = page.filterRequestData(page.startDate(), page.endDate(), page.statementType(), false);
    EXPECT_EQ(async::blockingWait(std::move(more)), ListLoadStatus::failed);
    EXPECT_EQ(screen.model().statementList(), shown);
    EXPECT_EQ(screen.model().currentPage(), pageBefore);
  }
  // An empty answer: the placeholder, not the error view.
  sim->enqueue(QString::fromLatin1(sim::kStatementPath),
               sim::HttpReply::success(Json{{"current", 1}, {"pages", 1}, {"dataList", Json::array()}}));
  QCoro::Task<ListLoadStatus> reload = page.filterRequestData(page.startDate(), page.endDate(), page.statementType());
  EXPECT_EQ(async::blockingWait(std::move(reload)), ListLoadStatus::noMore);
  QCoreApplication::processEvents();
  EXPECT_TRUE(page.list()->inputs().isEmpty);
  EXPECT_NE(page.list()->viewport()->findChild<QWidget*>(QStringLiteral("recordEmptyState")), nullptr);
}

TEST_F(RecordPages, NothingIsAskedWithoutALoggedInAccount) {
  providers::AccountManager::shared().updateCurrentAccount(nullptr);
  MystatementViewModel statements;
  RolloverRecordViewModel rollovers;
  EXPECT_EQ(async::blockingWait(statements.requestTradeMystatements({}, true)), ListLoadStatus::idle);
  EXPECT_EQ(async::blockingWait(rollovers.requestTradeRollovers({})), ListLoadStatus::idle);
  EXPECT_TRUE(sent(sim::kStatementPath).isEmpty());
  EXPECT_TRUE(sent(sim::kRolloverPath).isEmpty());
}

TEST(StatementPdfAddress, OnlyAPathUnderTheApiBaseOpens) {
  const QString base = QStringLiteral("https://api.example.com:8443");
  struct Case {
    const char* pdfUrl;
    const char* opens;  // none: nothing opens
  };
  const Case cases[] = {
      {"/statement/pdf/80000001/20261130-monthly.pdf", "https://api.example.com:8443/statement/pdf/80000001/20261130-monthly.pdf"},
      {"/statement/../x.pdf", "https://api.example.com:8443/x.pdf"},
      {"@other.host/x.pdf", nullptr},
      {"https://other.host/x.pdf", nullptr},
      {".other.host/x.pdf", nullptr},
      {":9999/x.pdf", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdfUrl);
    const std::optional<QUrl> url = statementPdfAddress(base, QString::fromLatin1(c.pdfUrl));
    if (!c.opens) {
      EXPECT_FALSE(url) << url->toString().toStdString();
      continue;
    }
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(), QString::fromLatin1(c.opens));
  }
  // Under a base with a path, "//" stays on the base's host.
  const std::optional<QUrl> under = statementPdfAddress(QStringLiteral("https://h.example/api"), QStringLiteral("//other.host/x.pdf"));
  ASSERT_TRUE(under);
  EXPECT_EQ(under->host(), QStringLiteral("h.example"));
}

TEST_F(RecordPages, AStatementAddressOfAnotherHostOpensNothingAndSaysSo) {
  sim->enqueue(QString::fromLatin1(sim::kStatementPath),
               sim::HttpReply::success(Json{{"current", 1},
                                            {"pages", 1},
                                            {"dataList",
                                             {{{"month", "2026-01"},
                                               {"statements",
                                                {{{"stmtType", "daily"}, {"date", "2026-01-30"}, {"pdfUrl", "@other.host/x.pdf"}},
                                                 {{"stmtType", "daily"}, {"date", "2026-01-29"}, {"pdfUrl", "https://other.host/x.pdf"}}}}}}}}));
  std::vector<Opened> opened;
  AccountMystatementContainer screen({.openPdf = [&](const QUrl& url, const QString& title) { opened.push_back({url, title}); }});
  screen.resize(650, 500);
  screen.show();
  AccountMystatementPage& page = *screen.page();
  settle(page, sim::kStatementPath, 1);
  page.openStatement(0, 0);
  page.openStatement(0, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("操作失败，请稍后尝试"))) << overlayToasts.join(u'|').toStdString();
}

TEST_F(RecordPages, RolloverFiltersSendTheirWireValuesAndTitleTheStrip) {
  AccountRolloverRecordContainer screen;
  screen.resize(650, 500);
  screen.show();
  AccountRolloverRecordPage& page = *screen.page();
  settle(page, sim::kRolloverPath, 1);
  EXPECT_EQ(lastBody(sim::kRolloverPath), (Json{{"pageSize", 10}, {"accountNumber", "80000001"}, {"market", "ALL"},
                                                {"pageNum", 1}, {"rolloverType", "ALL"}}));
  EXPECT_EQ(screen.model().rolloverList().size(), 10u);
  struct Case {
    int item;
    int chip;
    const char* key;
    const char* wire;
    const char* title;
  };
  const Case cases[] = {{1, 1, "rolloverType", "D", "转入"}, {1, 2, "rolloverType", "W", "转出"},
                        {0, 3, "market", "MAMK", "沪深"},   {0, 0, "market", "ALL", "全部市场"}};
  int asked = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    page.tapFilterItem(c.item);
    auto* panel = qobject_cast<ui::FilterPanel*>(page.dropDown()->panel());
    ASSERT_NE(panel, nullptr);
    const QVector<ui::ButtonConfig>& chips = panel->group()->options().chips;
    panel->group()->options().onChanged(chips[c.chip].value);
    settle(page, sim::kRolloverPath, ++asked);
    EXPECT_EQ(lastBody(sim::kRolloverPath)[c.key], c.wire);
    EXPECT_EQ(lastBody(sim::kRolloverPath)["pageNum"], 1);
    EXPECT_EQ(page.filterTitles()[c.item], QString::fromUtf8(c.title));
    EXPECT_FALSE(page.isFilterOpen());
    if (c.key == std::string_view("market") && c.chip == 3) {
      for (const auto& r : screen.model().rolloverList()) EXPECT_EQ(r.marketCode, "MAMK");
    }
  }
}

TEST_F(RecordPages, RolloverPagesAppendUntilNoMore) {
  Json records = Json::array();
  for (int i = 0; i < 25; ++i) {
    records.push_back({{"accountNumber", "80000001"}, {"deliveryDate", "2026-01-05"}, {"quantity", 100 + i},
                       {"rolloverType", "D"}, {"status", "SUCCESS"}, {"stockCode", "XS" + std::to_string(i)},
                       {"stockName", "债券"}, {"tradeDate", "2026-01-03"}, {"marketCode", "OTHER"}, {"queryMarket", "unknown"}});
  }
  sim->route(sim::Service::trade, QString::fromLatin1(sim::kRolloverPath), [&records](const sim::RecordedRequest& r) {
    const qint64 pageNum = r.json()->value("pageNum", 1);
    Json list = Json::array();
    for (qint64 i = (pageNum - 1) * 10; i < std::min<qint64>(pageNum * 10, 25); ++i) list.push_back(records[std::size_t(i)]);
    return sim::HttpReply::success(Json{{"current", pageNum}, {"pages", 3}, {"dataList", std::move(list)}});
  });
  AccountRolloverRecordContainer screen;
  screen.resize(650, 500);
  screen.show();
  AccountRolloverRecordPage& page = *screen.page();
  settle(page, sim::kRolloverPath, 1);
  EXPECT_EQ(screen.model().rolloverList().size(), 10u);
  for (const std::size_t expected : {20u, 25u}) {
    QCoro::Task<ListLoadStatus> more = page.filterRequestData(false);
    const ListLoadStatus status = async::blockingWait(std::move(more));
    EXPECT_EQ(status, expected == 25u ? ListLoadStatus::noMore : ListLoadStatus::idle);
    EXPECT_EQ(screen.model().rolloverList().size(), expected);
  }
  EXPECT_EQ(lastBody(sim::kRolloverPath)["pageNum"], 3);
  // Pull-down starts over at page 1.
  QCoro::Task<ListLoadStatus> again = page.filterRequestData(true);
  EXPECT_EQ(async::blockingWait(std::move(again)), ListLoadStatus::idle);
  EXPECT_EQ(screen.model().rolloverList().size(), 10u);
  // No quote is asked for securities without a quote market.
  EXPECT_EQ(screen.model().rolloverList()[0].stockCode, "XS0");
}

TEST_F(RecordPages, RolloverCardsNameTheSecurityAndATextQuantityFailsTheWholeAnswer) {
  AccountRolloverRecordContainer screen;
  screen.resize(650, 500);
  screen.show();
  AccountRolloverRecordPage& page = *screen.page();
  settle(page, sim::kRolloverPath, 1);
  // The demo records: one names no quote market, one has no quantity.
  const auto all = sim::StatementRoutes::rolloverRecords(kAccount, clock::defaultClock().todayIn(clock::kHongKong));
  for (qint64 p = 2; qint64(screen.model().rolloverList().size()) < qint64(all.size()); ++p) {
    QCoro::Task<ListLoadStatus> more = page.filterRequestData(false);
    ASSERT_NE(async::blockingWait(std::move(more)), ListLoadStatus::failed);
    ASSERT_LT(p, 10);
  }
  ui::GroupTableView& list = *page.list();
  int unknown = 0;
  int noQuantity = 0;
  for (int i = 0; i < list.itemCount(); ++i) {
    auto tile = std::dynamic_pointer_cast<RollOverListTile>(list.item(i));
    ASSERT_TRUE(tile);
    if (tile->info().queryMarket == "unknown") {
      ++unknown;
      EXPECT_EQ(tile->stockName(), tile->info().stockName);
    }
    if (!tile->info().quantity) {
      ++noQuantity;
      EXPECT_EQ(tile->quantityText(), QStringLiteral("--"));
    }
  }
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(noQuantity, 1);

  const auto shown = screen.model().rolloverList();
  routes->setQuantityAsText(true);
  QCoro::Task<ListLoadStatus> reload = page.filterRequestData(true);
  EXPECT_EQ(async::blockingWait(std::move(reload)), ListLoadStatus::failed);
  EXPECT_EQ(screen.model().rolloverList(), shown);
}

TEST_F(RecordPages, TheRoutesShowBothPages) {
  config::ModuleList list;
  QWidget parent;
  const auto build = [&](const std::shared_ptr<controller::PageRouter>& route) {
    return route->handler()(&parent, controller::RouteArguments(QVariantMap{}));
  };
  EXPECT_NE(qobject_cast<AccountRolloverRecordContainer*>(build(list.main2->accountRollover)), nullptr);
  EXPECT_NE(qobject_cast<AccountMystatementContainer*>(build(list.main2->accountMystatement)), nullptr);
}

}  // namespace
}  // namespace qorvi::module::main2::trade

namespace qorvi::module::main2::trade {
namespace {

// Both pages painted in each theme: the statements scrolled so that a month
// header floats over the list, the rollover cards on the page background.
class RecordPagesRender : public RecordPages, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    RecordPages::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    RecordPages::TearDown();
  }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }
};

TEST_P(RecordPagesRender, StatementsWithAFloatingMonthHeader) {
  // On the 10th the first page of twenty statements runs into the month
  // before; late in a month it would hold the running month alone.
  clock::ShiftedClock tenth(QDateTime(QDate(2026, 12, 10), QTime(6, 0), Qt::UTC));
  clock::ScopedDefaultClock pinned(tenth);
  AccountMystatementContainer screen;
  screen.resize(650, 500);
  screen.show();
  AccountMystatementPage& page = *screen.page();
  settle(page, sim::kStatementPath, 1);
  ui::GroupTableView& list = *page.list();
  // Into the second month, its header not yet at the top.
  const std::optional<int> header = ui::headerIndexOf(list.sections(), 1);
  ASSERT_TRUE(header);
  list.controller()->jumpTo(list.itemRect(*header).top() - 100);
  QCoreApplication::processEvents();
  ASSERT_TRUE(list.showsFloating());
  EXPECT_EQ(list.floatingSection(), 0);
  const QImage image = list.grab().toImage();
  // The floating band in the page background colour across the top.
  EXPECT_GT(qorvi::test::countNear(image, QRect(0, 2, list.width(), 30), colours().background, 12), list.width() * 20);
  // Rows under it on the surface colour with their circles.
  EXPECT_GT(qorvi::test::countNear(image, QRect(0, 40, list.width(), 400), colours().contentBackground, 12), 10000);
  EXPECT_GT(qorvi::test::countNear(image, QRect(0, 40, 80, 400), QColor::fromRgba(0xFFA18A8A), 20), 500);
  // The strip's titles: ink on its surface, none of it in the highlight colour while nothing is filtered.
  const QImage strip = page.strip()->grab().toImage();
  const QRect inner = page.strip()->rect().adjusted(0, 2, 0, -2);
  EXPECT_LT(qorvi::test::countNear(strip, inner, colours().contentBackground, 30), inner.width() * inner.height() - 100);
  EXPECT_EQ(qorvi::test::countNear(strip, inner, colours().primary, 20), 0);
}

TEST_P(RecordPagesRender, RolloverCards) {
  AccountRolloverRecordContainer screen;
  screen.resize(650, 500);
  screen.show();
  AccountRolloverRecordPage& page = *screen.page();
  settle(page, sim::kRolloverPath, 1);
  ui::GroupTableView& list = *page.list();
  const QImage image = list.grab().toImage();
  const QRect card = QRect(12, 12, list.width() - 24, 200);
  // The card on the surface colour between page-background margins.
  EXPECT_GT(qorvi::test::countNear(image, card.adjusted(2, 2, -2, -2), colours().contentBackground, 12), card.width() * 100);
  EXPECT_GT(qorvi::test::countNear(image, card, colours().primaryText, 80), 200);
  // Opened, the market panel lies over the list.
  page.tapFilterItem(0);
  QCoreApplication::processEvents();
  ASSERT_TRUE(page.dropDown()->isVisible());
  const QImage open = page.grab().toImage();
  const QPoint veil = page.dropDown()->mapTo(&page, QPoint(page.dropDown()->width() / 2, page.dropDown()->height() - 5));
  EXPECT_LT(open.pixelColor(veil).lightness(), image.pixelColor(list.width() / 2, 150).lightness() + 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, RecordPagesRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::main2::trade
