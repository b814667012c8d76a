// The rollover-record and statement windows' pages: first loads, filters,
// paging, answers of superseded queries, the export and the PDF download
// written by the main window, refused document paths, no account.
#include "record_windows_fixture.h"

#include "app/module/main/pages/function/my_statement/my_statement_page.h"
#include "app/module/main/pages/function/rollover_record/rollover_record_page.h"
#include "app/module/utils/function/my_statement.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/module/utils/function/records/roll_over_list_tile.h"
#include "app/module/utils/function/records/statement_pdf_address.h"
#include "app/module/utils/function/records/statement_status_filter.h"
#include "app/module/utils/function/rollover_record.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/chips/rollover_filters.h"
#include "app/widgets/group_list/group_table_view.h"
#include "simulator/rollover_workbook.h"

#include <QFile>

namespace qorvi::module::main {
namespace {

using core::ListLoadState;

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Json rolloverPage(Json records, int current, int pages) {
  return Json{{"current", current}, {"pages", pages}, {"dataList", std::move(records)}};
}

Json marked(const char* code) {
  return Json{{"stockCode", code}, {"stockName", "旧"}, {"marketCode", "HKEX"}, {"queryMarket", "unknown"}};
}

class RolloverWindow : public RecordWindows {
protected:
  void open() {
    screen = std::make_unique<RolloverRecordContainer>();
    screen->resize(375, 700);
    screen->show();
    settled(1);
  }
  // `count` queries answered and none running.
  void settled(int count) {
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] {
          return sent(sim::kRolloverPath).size() >= count &&
                 screen->model().store().loadStatus.value() != ListLoadState::loading;
        },
        10000));
    QCoreApplication::processEvents();
  }
  RolloverRecordViewModel& vm() const { return screen->model(); }
  RolloverRecordPage& page() const { return *screen->page(); }

  std::unique_ptr<RolloverRecordContainer> screen;
};

TEST_F(RolloverWindow, LoadsTheFirstPageThenAppendsTheNextAndLooksEachNameUpOnce) {
  open();
  EXPECT_EQ(lastBody(sim::kRolloverPath), (Json{{"pageSize", 10},
                                                {"accountNumber", kAccount.toStdString()},
                                                {"market", "ALL"},
                                                {"pageNum", 1},
                                                {"rolloverType", "ALL"}}));
  // Signed with the account's own session; the window sent only a placeholder.
  EXPECT_FALSE(sent(sim::kRolloverPath).last().header("Trade-Session").isEmpty());
  EXPECT_EQ(vm().store().loadStatus.value(), ListLoadState::idle) << "30 records or more: more pages";
  ASSERT_EQ(vm().rolloverList.size(), 10u);
  EXPECT_EQ(page().list()->sections().at(0).rowCount, 10);
  EXPECT_EQ(vm().filterTitles, (QStringList{QStringLiteral("全部市场"), QStringLiteral("全部类型")}));
  EXPECT_FALSE(page().isItemHighlighted(0));

  QCoro::Task<ListLoadState> more = vm().filterRequestData(false);
  EXPECT_EQ(async::blockingWait(std::move(more)), ListLoadState::idle);
  EXPECT_EQ(lastBody(sim::kRolloverPath)["pageNum"], 2);
  EXPECT_EQ(vm().rolloverList.size(), 20u);
  EXPECT_EQ(vm().currentPage(), 2);

  // Names come from the main window's quote cache, once per security.
  for (int i = 0; i < 20; ++i) (void)page().list()->item(i);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !quoteAsks.isEmpty(); }));
  QCoreApplication::processEvents();
  QStringList unique = quoteAsks;
  unique.removeDuplicates();
  EXPECT_EQ(unique.size(), quoteAsks.size()) << quoteAsks.join(u',').toStdString();
  EXPECT_FALSE(quoteAsks.contains(QStringLiteral("XS2010028939.unknown")));
  // Built again once the name arrived.
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (int i = 0; i < int(vm().rolloverList.size()); ++i) {
      auto tile = std::dynamic_pointer_cast<function::RollOverListTile>(page().list()->item(i));
      if (tile && !function::rolloverSymbol(tile->info()).isEmpty() && tile->stockName() == u"腾讯") return true;
    }
    return false;
  }));
}

TEST_F(RolloverWindow, AFilterChoiceEmptiesTheListAtOnceAndReloadsWithItsCode) {
  open();
  page().tapHeaderItem(0);
  EXPECT_TRUE(vm().store().showFilter.value());
  auto* market = qobject_cast<ui::StatusFilter*>(page().dropDown()->panel());
  ASSERT_NE(market, nullptr);
  EXPECT_TRUE(page().isItemOpen(0));
  // The other item switches panels; the same one again closes it.
  page().tapHeaderItem(1);
  EXPECT_NE(qobject_cast<ui::DirectionFilter*>(page().dropDown()->panel()), nullptr);
  page().tapHeaderItem(1);
  EXPECT_FALSE(vm().store().showFilter.value());
  page().tapHeaderItem(0);
  market = qobject_cast<ui::StatusFilter*>(page().dropDown()->panel());
  ASSERT_NE(market, nullptr);

  market->group()->options().onChanged(QStringLiteral("MarketFilterStatus.HKEX"));
  EXPECT_FALSE(vm().store().showFilter.value());
  EXPECT_TRUE(vm().rolloverList.empty()) << "emptied before the answer";
  EXPECT_EQ(vm().filterTitles[0], QStringLiteral("港股"));
  EXPECT_TRUE(page().isItemHighlighted(0));
  settled(2);
  EXPECT_EQ(lastBody(sim::kRolloverPath)["market"], "HKEX");
  ASSERT_FALSE(vm().rolloverList.empty());
  for (const auto& r : vm().rolloverList) EXPECT_EQ(r.marketCode, QStringLiteral("HKEX"));

  page().tapHeaderItem(0);
  market = qobject_cast<ui::StatusFilter*>(page().dropDown()->panel());
  ASSERT_NE(market, nullptr);
  market->group()->options().onChanged(QStringLiteral("MarketFilterStatus.ALL"));
  EXPECT_EQ(vm().filterTitles[0], QStringLiteral("全部市场"));
  EXPECT_FALSE(page().isItemHighlighted(0));
  settled(3);
}

TEST_F(RolloverWindow, AnAnswerOfAnOlderQueryChangesNothing) {
  open();
  // The refresh's answer comes late; the filter chosen meanwhile wins.
  sim->enqueue(QString::fromLatin1(sim::kRolloverPath),
               sim::HttpReply::success(rolloverPage(Json::array({marked("OLD")}), 1, 1)).after(800));
  QCoro::Task<ListLoadState> refresh = vm().filterRequestData(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sent(sim::kRolloverPath).size() == 2; }));
  // A pull-up while a query runs is dropped.
  QCoro::Task<ListLoadState> dropped = vm().filterRequestData(false);
  EXPECT_EQ(async::blockingWait(std::move(dropped)), ListLoadState::loading);
  EXPECT_EQ(sent(sim::kRolloverPath).size(), 2);
  page().applyDirection(core::DirectionFilterStatus::W, QStringLiteral("转出"));
  (void)async::blockingWait(std::move(refresh));
  settled(3);
  QTest::qWait(900);
  for (const auto& r : vm().rolloverList) {
    EXPECT_NE(r.stockCode, QStringLiteral("OLD"));
    EXPECT_EQ(r.rolloverType, QStringLiteral("W"));
  }
  EXPECT_NE(vm().store().loadStatus.value(), ListLoadState::loading);

  // Edge cases of one answer: the page numbers, an empty page, a null payload.
  struct Case {
    Json reply;
    ListLoadState state;
    std::size_t rows;
  };
  const Case cases[] = {
      {rolloverPage(Json::array({marked("A")}), 1, 1), ListLoadState::noMoreData, 1},
      {rolloverPage(Json::array({marked("B")}), 1, 3), ListLoadState::idle, 1},
      {rolloverPage(Json::array(), 2, 2), ListLoadState::noMoreData, 0},
      {Json(nullptr), ListLoadState::failed, 0},
      {Json{{"current", 1}}, ListLoadState::failed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    sim->enqueue(QString::fromLatin1(sim::kRolloverPath), sim::HttpReply::success(c.reply));
    QCoro::Task<ListLoadState> asked = vm().filterRequestData(true);
    EXPECT_EQ(async::blockingWait(std::move(asked)), c.state);
    EXPECT_EQ(vm().store().loadStatus.value(), c.state);
    EXPECT_EQ(vm().rolloverList.size(), c.rows);
  }
}

TEST_F(RolloverWindow, TheMainWindowWritesTheExportOfTheFilteredRecords) {
  open();
  page().applyMarket(core::MarketFilterStatus::USA, QStringLiteral("美股"));
  settled(2);
  QCoro::Task<void> exporting = vm().exportRollovers();
  async::blockingWait(std::move(exporting));
  const QString name = RolloverRecordViewModel::exportFileName() + QStringLiteral(".xlsx");
  EXPECT_TRUE(name.startsWith(QStringLiteral("StockInOut_")));
  ASSERT_EQ(saveAsks, QStringList{name + QStringLiteral("|xlsx")});
  const QList<sim::RecordedRequest> asked = sim->requests(QString::fromLatin1(sim::kRolloverExportPath));
  ASSERT_EQ(asked.size(), 1);
  const Json body = asked.last().json().value_or(Json());
  ASSERT_EQ(body.size(), 4u);
  EXPECT_EQ(body.begin().key(), "accountNumber");
  EXPECT_EQ(body["market"], "USA");
  EXPECT_EQ(body["rolloverType"], "ALL");
  EXPECT_NE(body["tradeSession"], "•") << "the main window's own session";
  Json usa = Json::array();
  for (const Json& r : sim::StatementRoutes::rolloverRecords(kAccount, clock::defaultClock().todayIn(clock::kHongKong))) {
    if (r["marketCode"] == "USA") usa.push_back(r);
  }
  const QByteArray bytes = fileBytes(folder.filePath(name));
  EXPECT_TRUE(bytes.startsWith("PK"));
  EXPECT_EQ(bytes, sim::rolloverWorkbook(usa));
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("下载成功")));

  // The filters may also come under "filters".
  function::RolloverRecordMethodGroup group;
  const QString nested = folder.filePath(QStringLiteral("nested.xlsx"));
  EXPECT_EQ(async::blockingWait(group.onCall(
                3, function::RolloverRecordMethodGroup::kExport,
                Json{{"filters", {{"accountNumber", kAccount.toStdString()}, {"market", "USA"}}},
                     {"path", nested.toStdString()}})),
            Json(true));
  EXPECT_EQ(fileBytes(nested), sim::rolloverWorkbook(usa));

  // Another account's export, a relative path, or a cancelled panel: nothing written.
  EXPECT_FALSE(async::blockingWait(function::RolloverRecordMethods::exportRolloverRecord(
      Json{{"accountNumber", "80000002"}}, folder.filePath(QStringLiteral("x.xlsx")))));
  EXPECT_FALSE(async::blockingWait(
      function::RolloverRecordMethods::exportRolloverRecord(Json{{"accountNumber", kAccount.toStdString()}}, "x.xlsx")));
  cancelSave = true;
  async::blockingWait(vm().exportRollovers());
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kRolloverExportPath)).size(), 2);
}

TEST_F(RolloverWindow, WithoutATradingAccountNothingIsAskedAndTheExportSaysSo) {
  providers::AccountManager::shared().updateCurrentAccount(nullptr);
  screen = std::make_unique<RolloverRecordContainer>();
  screen->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm().store().loadStatus.value() == ListLoadState::idle; }));
  QTest::qWait(50);
  EXPECT_TRUE(sent(sim::kRolloverPath).isEmpty());
  EXPECT_TRUE(vm().rolloverList.empty());
  async::blockingWait(vm().exportRollovers());
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("please log in first")));
  EXPECT_TRUE(saveAsks.isEmpty());
}

class StatementWindow : public RecordWindows {
protected:
  void open() {
    screen = std::make_unique<MyStatementContainer>();
    screen->resize(375, 700);
    screen->show();
    settled(1);
  }
  void settled(int count) {
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] {
          return sent(sim::kStatementPath).size() >= count &&
                 screen->model().store().loadState.value() != ListLoadState::loading;
        },
        10000));
    QCoreApplication::processEvents();
  }
  MyStatementViewModel& vm() const { return screen->model(); }
  MyStatementPage& page() const { return *screen->page(); }

  std::unique_ptr<MyStatementContainer> screen;
};

TEST_F(StatementWindow, LoadsAllSince2010ThenTheNextPageAndTheKindFilter) {
  open();
  EXPECT_EQ(lastBody(sim::kStatementPath), (Json{{"pageSize", 20},
                                                 {"accountNumber", kAccount.toStdString()},
                                                 {"stmtType", "all"},
                                                 {"pageNum", 1},
                                                 {"startDate", "2010-01-01"},
                                                 {"endDate", today().toStdString()}}));
  EXPECT_EQ(vm().headerTitles, (QStringList{QStringLiteral("全部结单"), QStringLiteral("全部日期")}));
  EXPECT_FALSE(page().isItemHighlighted(0));
  EXPECT_FALSE(page().isItemHighlighted(1));
  EXPECT_EQ(vm().store().loadState.value(), ListLoadState::idle);
  const std::size_t months = vm().statements.size();
  ASSERT_GT(months, 0u);
  EXPECT_EQ(page().list()->sections().size(), months);

  QCoro::Task<ListLoadState> more = vm().filterRequestData(vm().startDate, vm().endDate, StatementFilterStatus::all, false);
  (void)async::blockingWait(std::move(more));
  EXPECT_EQ(lastBody(sim::kStatementPath)["pageNum"], 2);
  EXPECT_GT(vm().statements.size(), months);

  // The kind panel: "日结单" then "重置" and the veil apply nothing; "确定" does.
  page().tapHeaderItem(0);
  auto* kind = qobject_cast<function::StatusFilter*>(page().dropDown()->panel());
  ASSERT_NE(kind, nullptr);
  kind->choose(StatementFilterStatus::day);
  kind->reset();
  page().closePanel();
  EXPECT_EQ(sent(sim::kStatementPath).size(), 2);
  page().tapHeaderItem(0);
  page().tapHeaderItem(0);
  EXPECT_FALSE(vm().store().panelOpen.value()) << "the same item twice closes it";
  page().tapHeaderItem(0);
  kind = qobject_cast<function::StatusFilter*>(page().dropDown()->panel());
  ASSERT_NE(kind, nullptr);
  kind->choose(StatementFilterStatus::day);
  kind->confirm();
  EXPECT_TRUE(vm().statements.empty());
  EXPECT_EQ(vm().headerTitles[0], QStringLiteral("日结单"));
  EXPECT_TRUE(page().isItemHighlighted(0));
  settled(3);
  EXPECT_EQ(lastBody(sim::kStatementPath)["stmtType"], "daily");
  EXPECT_EQ(lastBody(sim::kStatementPath)["pageNum"], 1);

  // A picked range shows its title and highlights; the full range does not.
  page().applyDates(QStringLiteral("近1周"), QStringLiteral("2026-12-01"), today());
  settled(4);
  EXPECT_EQ(vm().headerTitles[1], QStringLiteral("近1周"));
  EXPECT_TRUE(page().isItemHighlighted(1));
  EXPECT_EQ(lastBody(sim::kStatementPath)["startDate"], "2026-12-01");
  page().applyDates(QStringLiteral("全部日期"), QStringLiteral("2010-01-01"), today());
  settled(5);
  EXPECT_FALSE(page().isItemHighlighted(1));
}

TEST_F(StatementWindow, AnOlderAnswerChangesNothingAndAnEmptySuccessEndsTheSpinner) {
  open();
  const Json old = Json{{"current", 1},
                        {"pages", 1},
                        {"dataList", Json::array({Json{{"month", "1999-01"}, {"statements", Json::array()}}})}};
  sim->enqueue(QString::fromLatin1(sim::kStatementPath), sim::HttpReply::success(old).after(800));
  QCoro::Task<ListLoadState> refresh = vm().filterRequestData(vm().startDate, vm().endDate, StatementFilterStatus::all);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sent(sim::kStatementPath).size() == 2; }));
  page().applyKind(StatementFilterStatus::month, QStringLiteral("月结单"));
  (void)async::blockingWait(std::move(refresh));
  settled(3);
  QTest::qWait(900);
  for (const auto& m : vm().statements) EXPECT_NE(m.month, QStringLiteral("1999-01"));
  for (const auto& m : vm().statements) {
    for (const auto& s : m.statements.value_or(std::vector<providers::Statements>{})) EXPECT_EQ(s.stmtType, "monthly");
  }

  sim->enqueue(QString::fromLatin1(sim::kStatementPath), sim::HttpReply::success(Json(nullptr)));
  const std::size_t kept = vm().statements.size();
  QCoro::Task<ListLoadState> empty = vm().filterRequestData(vm().startDate, vm().endDate, StatementFilterStatus::month);
  EXPECT_EQ(async::blockingWait(std::move(empty)), ListLoadState::failed);
  EXPECT_EQ(vm().statements.size(), kept);
  sim->enqueue(QString::fromLatin1(sim::kStatementPath),
               sim::HttpReply::success(Json{{"current", 1}, {"pages", 1}, {"dataList", Json::array({1})}}));
  QCoro::Task<ListLoadState> broken = vm().filterRequestData(vm().startDate, vm().endDate, StatementFilterStatus::month);
  EXPECT_EQ(async::blockingWait(std::move(broken)), ListLoadState::failed);
}

TEST_F(StatementWindow, APdfIsWrittenByTheMainWindowAndAForeignPathIsRefused) {
  open();
  ASSERT_FALSE(vm().statements.empty());
  const providers::Statements first = vm().statements[0].statements->at(0);
  async::blockingWait(page().download(first));
  ASSERT_EQ(saveAsks, QStringList{*first.date + QStringLiteral(".pdf|pdf")});
  const QString kind = *first.stmtType;
  const QByteArray expected =
      sim::StatementRoutes::statementPdf(kAccount, QDate::fromString(*first.date, Qt::ISODate), kind);
  EXPECT_EQ(fileBytes(folder.filePath(*first.date + QStringLiteral(".pdf"))), expected);
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("下载成功")));
  const auto pdf = sim->requests(*first.pdfUrl);
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_FALSE(pdf.last().header("Trade-Session").isEmpty());

  // The server's text must be a plain path: anything else sends nothing.
  for (const char* bad : {"//evil.example/x", "@evil.example/x", "https://evil.example/x.pdf", "/a/../../x.pdf",
                          "/a\\b.pdf", "/%2e%2e/x.pdf", "x.pdf", ""}) {
    SCOPED_TRACE(bad);
    saveAsks.clear();
    overlayToasts.clear();
    providers::Statements hostile = first;
    hostile.pdfUrl = QString::fromLatin1(bad);
    async::blockingWait(page().download(hostile));
    EXPECT_TRUE(saveAsks.isEmpty());
    EXPECT_TRUE(overlayToasts.contains(QStringLiteral("下载失败")));
    // The main window refuses it too, whoever asks.
    EXPECT_FALSE(async::blockingWait(
        function::MyStatementMethods::downloadStatement(QString::fromLatin1(bad), folder.filePath("x.pdf"))));
  }
  EXPECT_FALSE(QFile::exists(folder.filePath("x.pdf")));
}

TEST_F(StatementWindow, WithoutATradingAccountTheListStaysEmptyAndIdle) {
  providers::AccountManager::shared().updateCurrentAccount(nullptr);
  screen = std::make_unique<MyStatementContainer>();
  screen->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm().store().loadState.value() == ListLoadState::idle; }));
  QTest::qWait(50);
  EXPECT_TRUE(sent(sim::kStatementPath).isEmpty());
  EXPECT_TRUE(vm().statements.empty());
}

TEST(SignedDocumentAddress, OnlyAPlainPathOnTheTradingOriginIsFetched) {
  const QString base = QStringLiteral("https://trade.example.com:8443");
  EXPECT_EQ(function::signedDocumentAddress(base, QStringLiteral("/statement/pdf/1/20261130-monthly.pdf"))->toString(),
            base + QStringLiteral("/statement/pdf/1/20261130-monthly.pdf"));
  for (const char* bad : {"//evil.example/x", "@evil.example/x", "/x@evil.example", "/a/../b", "/a\\b", "/%2F%2Fe",
                          "/a:b", "https://trade.example.com:8443/x", " /x", "/x y"}) {
    EXPECT_FALSE(function::signedDocumentAddress(base, QString::fromLatin1(bad))) << bad;
  }
}

}  // namespace
}  // namespace qorvi::module::main
