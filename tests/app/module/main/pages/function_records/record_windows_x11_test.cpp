// The rollover-record and statement windows as real children of the signed-in
// shell under Xvfb (shell_x11_fixture.h), against the simulated broker: the
// child asks this main window for the account and the pages, a market the user
// picks with real clicks in the child reloads with its code, and the export
// and the statement's PDF are written by this window with the bytes the
// broker sent.
#include "../../shell_x11_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/function/my_statement/my_statement_page.h"
#include "app/module/main/pages/function/rollover_record/rollover_record_page.h"
#include "app/providers/account_manager.h"
#include "clock/clock.h"
#include "simulator/rollover_workbook.h"
#include "simulator/statement_routes.h"
#include "support/x11_tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::AccountManager;
using qorvi::test::MainWindowApp;
using qorvi::test::waitUntil;
using window::WindowManager;
using window::wtest::await;

const QString kAccount = QStringLiteral("63000081");

QTemporaryDir& saveDir() {
  static QTemporaryDir* dir = new QTemporaryDir();  // lives as long as the process
  return *dir;
}

QByteArray recordFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecordWindowsX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_PROBE_SAVE_DIR", saveDir().path().toUtf8());
    startShell({QORVI_BINARY, QORVI_RECORD_PROBE_LIBRARY, false, [](sim::Simulator& s, sim::UserBook& users) {
                  sim::UserBook::BookAccount account;
                  account.accountNo = kAccount;
                  account.password = QStringLiteral("pw-") + kAccount;
                  users.user(MainWindowApp::kMobile)->accounts.append(account);
                  new sim::StatementRoutes(s, users);  // lives as long as the simulator
                }});
    if (!started()) return;
    AccountManager& accounts = AccountManager::shared();
    ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; }, MainWindowApp::kStartTimeoutMs));
    ASSERT_TRUE(await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
  }
  static void TearDownTestSuite() { stopShell(); }

  static Json probe(qint64 child, Json data = Json{{"action", "state"}}) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("record_probe"), QStringLiteral("common"), std::move(data)}, child));
    } catch (const std::exception&) {
      return Json();
    }
  }
  // Opens the kind as the common pattern does and waits for its first load.
  static qint64 openKind(const QString& kind, const char* loaded) {
    window::WindowOptions options;
    options.size = QSize(375, 728);
    options.center = true;
    const qint64 id = await(WindowManager::instance().openWindow(kind, Json{{"type", kind.toStdString()}}, options));
    Json state;
    EXPECT_TRUE(waitUntil([&] {
      state = probe(id);
      return state.is_object() && state.value(loaded, 0) > 0 && state["loadState"] != "loading";
    }, MainWindowApp::kStartTimeoutMs)) << state.dump();
    return id;
  }
  static QList<sim::RecordedRequest> sent(const char* path) { return sim().requests(QString::fromLatin1(path)); }
};

TEST_F(RecordWindowsX11Test, TheRolloverWindowLoadsFiltersAndExportsThroughTheMainWindow) {
  const qint64 child = openKind(RolloverRecordWindowInfo::kType, "rows");
  Json state = probe(child);
  EXPECT_EQ(state["title"], "转仓记录");
  EXPECT_EQ(state["rows"], 10);
  EXPECT_EQ(state["titles"], (Json{"全部市场", "全部类型"}));
  ASSERT_FALSE(sent(sim::kRolloverPath).isEmpty());
  const Json body = sent(sim::kRolloverPath).last().json().value_or(Json());
  EXPECT_EQ(body["accountNumber"], kAccount.toStdString());
  EXPECT_FALSE(body.contains("tradeSession")) << "the session travels in the main window's header only";

  // The user clicks the market item, then the "港股" chip.
  const auto click = [](const Json& at) {
    return qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(at[0].get<int>()),
                                 QString::number(at[1].get<int>()), QStringLiteral("click"), QStringLiteral("1")});
  };
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowraise"), QString::number(state["winId"].get<qint64>())}));
  QTest::qWait(200);
  ASSERT_TRUE(click(state["marketItem"]));
  ASSERT_TRUE(waitUntil([&] {
    state = probe(child);
    return state["panelOpen"] == true && state["hkChip"].is_array();
  }, 10000)) << state.dump();
  QTest::qWait(400);  // the chips' grid settles
  state = probe(child);
  ASSERT_TRUE(click(state["hkChip"]));
  ASSERT_TRUE(waitUntil([&] {
    state = probe(child);
    return state["titles"][0] == "港股" && state["loadState"] != "loading" && state["rows"] > 0;
  }, 15000)) << state.dump();
  for (const Json& market : state["markets"]) EXPECT_EQ(market, "HKEX");
  EXPECT_EQ(sent(sim::kRolloverPath).last().json().value_or(Json())["market"], "HKEX");

  ASSERT_EQ(probe(child, Json{{"action", "export"}}), true);
  const QString file = saveDir().filePath(RolloverRecordViewModel::exportFileName() + QStringLiteral(".xlsx"));
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(file) && recordFileBytes(file).size() > 0; }, 15000));
  QTest::qWait(200);
  Json hk = Json::array();
  for (const Json& r : sim::StatementRoutes::rolloverRecords(kAccount, clock::defaultClock().todayIn(clock::kHongKong))) {
    if (r["marketCode"] == "HKEX") hk.push_back(r);
  }
  EXPECT_EQ(recordFileBytes(file), sim::rolloverWorkbook(hk));

  ASSERT_EQ(probe(child, Json{{"action", "market"}, {"value", "MarketFilterStatus.ALL"}}), true);
  ASSERT_TRUE(waitUntil([&] {
    state = probe(child);
    return state["titles"][0] == "全部市场" && state["loadState"] != "loading";
  }, 15000)) << state.dump();
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
}

TEST_F(RecordWindowsX11Test, TheStatementWindowLoadsAndItsPdfIsWrittenByTheMainWindow) {
  const qint64 child = openKind(MyStatementWindowInfo::kType, "months");
  Json state = probe(child);
  EXPECT_EQ(state["title"], "我的结单");
  EXPECT_EQ(state["titles"], (Json{"全部结单", "全部日期"}));
  const Json body = sent(sim::kStatementPath).last().json().value_or(Json());
  EXPECT_EQ(body["stmtType"], "all");
  EXPECT_EQ(body["startDate"], "2010-01-01");
  const Json first = state["first"];
  ASSERT_TRUE(first.is_object()) << state.dump();
  ASSERT_EQ(probe(child, Json{{"action", "download"}}), true);
  const QString date = QString::fromStdString(first["date"].get<std::string>());
  const QString file = saveDir().filePath(date + QStringLiteral(".pdf"));
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(file) && recordFileBytes(file).size() > 0; }, 15000));
  QTest::qWait(200);
  EXPECT_EQ(recordFileBytes(file), sim::StatementRoutes::statementPdf(kAccount, QDate::fromString(date, Qt::ISODate),
                                                                QString::fromStdString(first["stmtType"].get<std::string>())));

  // A server path that leaves the trading API's origin: nothing is fetched or written.
  const Json hostile{{"current", 1},
                     {"pages", 1},
                     {"dataList", Json::array({Json{{"month", "2001-01"},
                                                    {"statements", Json::array({Json{{"stmtType", "daily"},
                                                                                     {"date", "2001-01-02"},
                                                                                     {"pdfUrl", "//evil.example/x"}}})}}})}};
  sim().enqueue(QString::fromLatin1(sim::kStatementPath), sim::HttpReply::success(hostile));
  ASSERT_EQ(probe(child, Json{{"action", "reload"}}), true);
  ASSERT_TRUE(waitUntil([&] {
    state = probe(child);
    return state["first"].is_object() && state["first"]["date"] == "2001-01-02";
  }, 15000)) << state.dump();
  ASSERT_EQ(probe(child, Json{{"action", "download"}}), true);
  QTest::qWait(1000);
  EXPECT_FALSE(QFile::exists(saveDir().filePath(QStringLiteral("2001-01-02.pdf"))));
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace
}  // namespace qorvi::module::main
