// The simulated statements, rollover records and service pages: the data
// each account gets, the PDFs as real documents, the session each list
// demands, and the stand-in pages over HTTPS.
#include "simulator/service_pages.h"
#include "simulator/rollover_workbook.h"
#include "simulator/simulator_fixture.h"
#include "simulator/statement_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace qorvi::sim {
namespace {

const QDate kToday(2026, 12, 18);

TEST(StatementData, ThirteenMonthsWithTheMonthlyStatementFirstAndADailyOnePerTradingDay) {
  const Json months = StatementRoutes::statementMonths(QStringLiteral("80000001"), kToday);
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[0]["month"], "2026-12");
  EXPECT_EQ(months[12]["month"], "2025-12");
  for (const Json& month : months) {
    int monthly = 0;
    for (std::size_t i = 0; i < month["statements"].size(); ++i) {
      const Json& s = month["statements"][i];
      const QDate date = QDate::fromString(QString::fromStdString(s["date"].get<std::string>()), Qt::ISODate);
      ASSERT_TRUE(date.isValid());
      EXPECT_LT(date, kToday);
      const QString kind = QString::fromStdString(s["stmtType"].get<std::string>());
      EXPECT_EQ(QString::fromStdString(s["pdfUrl"].get<std::string>()),
                StatementRoutes::statementPdfUrl(QStringLiteral("80000001"), date, kind));
      if (kind == u"monthly") {
        ++monthly;
        EXPECT_EQ(i, 0u) << "the monthly statement opens its month";
        EXPECT_EQ(date.day(), date.daysInMonth());
      } else {
        EXPECT_LE(date.dayOfWeek(), 5) << "daily statements on trading days";
      }
    }
    // The running month has no monthly statement yet.
    EXPECT_EQ(monthly, month["month"] == "2026-12" ? 0 : 1);
  }
}

// Calendar edges as data: the newest month is always the one "today" falls
// in, nothing is dated today or later, each ended month's statement is dated
// its last day, and the first page of twenty reaches into the month before
// only while the running month holds fewer (on the first of a month it holds
// none, and the page starts with the month before).
TEST(StatementData, CalendarEdges) {
  struct Case {
    const char* name;
    QDate today;
    const char* newest;
    int runningMonthStatements;
    QStringList firstPageMonths;
  };
  const Case cases[] = {
      {"the first of a month", QDate(2026, 12, 1), "2026-12", 0, {"2026-11"}},
      {"the tenth", QDate(2026, 12, 10), "2026-12", 7, {"2026-12", "2026-11"}},
      {"the last day of a month", QDate(2026, 12, 31), "2026-12", 22, {"2026-12"}},
      {"New Year's Day", QDate(2027, 1, 1), "2027-01", 0, {"2026-12"}},
      {"29 February", QDate(2028, 2, 29), "2028-02", 20, {"2028-02"}},
      {"1 March after a leap day", QDate(2028, 3, 1), "2028-03", 0, {"2028-02"}},
      {"a Saturday", QDate(2027, 1, 16), "2027-01", 11, {"2027-01", "2026-12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json months = StatementRoutes::statementMonths(QStringLiteral("80000001"), c.today);
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[0]["month"], c.newest);
    EXPECT_EQ(months[12]["month"], c.today.addMonths(-12).toString(QStringLiteral("yyyy-MM")).toStdString());
    EXPECT_EQ(int(months[0]["statements"].size()), c.runningMonthStatements);
    for (std::size_t m = 0; m < months.size(); ++m) {
      for (const Json& st : months[m]["statements"]) {
        const QDate date = QDate::fromString(QString::fromStdString(st["date"].get<std::string>()), Qt::ISODate);
        EXPECT_LT(date, c.today);
        if (st["stmtType"] == "monthly") EXPECT_EQ(date.day(), date.daysInMonth()) << date.toString().toStdString();
      }
    }
    QStringList firstPage;
    const Json page = StatementRoutes::statementPage(months, 1, 20);
    for (const Json& m : page["dataList"]) {
      firstPage << QString::fromStdString(m["month"].get<std::string>());
    }
    EXPECT_EQ(firstPage, c.firstPageMonths);
  }
  // The leap day's month ends on the 29th.
  const Json afterLeap = StatementRoutes::statementMonths(QStringLiteral("80000001"), QDate(2028, 3, 1));
  EXPECT_EQ(afterLeap[1]["statements"][0]["date"], "2028-02-29");
}

TEST(StatementData, PagesCountStatementsAndSplitAMonthOverTwoPages) {
  const Json months = StatementRoutes::statementMonths(QStringLiteral("80000001"), kToday);
  std::size_t total = 0;
  for (const Json& m : months) total += m["statements"].size();
  const Json first = StatementRoutes::statementPage(months, 1, 20);
  const qint64 pages = first["pages"].get<qint64>();
  EXPECT_EQ(pages, qint64((total + 19) / 20));
  // Every statement once, in order, 20 a page but for the last.
  std::vector<std::string> seen;
  QString lastMonth;
  int splits = 0;
  for (qint64 p = 1; p <= pages; ++p) {
    const Json page = StatementRoutes::statementPage(months, p, 20);
    EXPECT_EQ(page["current"], p);
    std::size_t n = 0;
    for (const Json& m : page["dataList"]) {
      const QString label = QString::fromStdString(m["month"].get<std::string>());
      if (label == lastMonth) ++splits;
      lastMonth = label;
      for (const Json& s : m["statements"]) seen.push_back(s["date"].get<std::string>() + s["stmtType"].get<std::string>());
      n += m["statements"].size();
    }
    EXPECT_EQ(n, p < pages ? 20u : total - 20 * std::size_t(pages - 1));
  }
  EXPECT_EQ(seen.size(), total);
  EXPECT_GT(splits, 0) << "a month runs on to the next page";
  // No statements: one empty page.
  const Json none = StatementRoutes::statementPage(Json::array(), 1, 20);
  EXPECT_EQ(none, (Json{{"current", 1}, {"pages", 1}, {"dataList", Json::array()}}));
}

TEST(StatementData, RolloverRecordsCoverEveryMarketAndDirection) {
  for (const char* account : {"80000001", "80000002", "T31"}) {
    SCOPED_TRACE(account);
    const Json records = StatementRoutes::rolloverRecords(QString::fromLatin1(account), kToday);
    EXPECT_GE(records.size(), 30u);
    EXPECT_LE(records.size(), 60u);
    QSet<QString> markets;
    QSet<QString> directions;
    int unknown = 0;
    QString previous = QStringLiteral("9999");
    for (const Json& r : records) {
      markets.insert(QString::fromStdString(r["marketCode"].get<std::string>()));
      directions.insert(QString::fromStdString(r["rolloverType"].get<std::string>()));
      unknown += r["queryMarket"] == "unknown" ? 1 : 0;
      const QString date = QString::fromStdString(r["tradeDate"].get<std::string>());
      EXPECT_LE(date, previous) << "newest first";
      previous = date;
      EXPECT_EQ(r["accountNumber"], account);
    }
    EXPECT_EQ(markets, (QSet<QString>{"HKEX", "USA", "MAMK", "OTHER"}));
    EXPECT_EQ(directions, (QSet<QString>{"D", "W"}));
    EXPECT_EQ(unknown, 1);
    // The same account always gets the same records.
    EXPECT_EQ(StatementRoutes::rolloverRecords(QString::fromLatin1(account), kToday), records);
  }
}

class StatementHttp : public SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    users = std::make_unique<UserBook>(*sim);
    routes = std::make_unique<StatementRoutes>(*sim, *users);
    installServicePages(*sim);
  }
  void TearDown() override {
    routes.reset();
    users.reset();
    SimulatorFixture::TearDown();
  }
  struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray type;
  };
  Answer fetch(Service service, const QString& path, const QString& query = {}, const QByteArray& post = {}) {
    QNetworkRequest r = request(service, path);
    QUrl url = r.url();
    url.setQuery(query);
    r.setUrl(url);
    QNetworkReply* reply = post.isEmpty() ? nam.get(r) : nam.post(r, post);
    EXPECT_TRUE(test::waitUntil([reply] { return reply->isFinished(); }, 15000));
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
             reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
    reply->deleteLater();
    return a;
  }
  QNetworkAccessManager nam;
  std::unique_ptr<UserBook> users;
  std::unique_ptr<StatementRoutes> routes;
};

TEST_F(StatementHttp, ThePdfsOpenOnlyWithTheAccountsOwnSession) {
  users->addUser(QStringLiteral("85260000001"), QStringLiteral("u1"), 1, {QStringLiteral("80000001"), QStringLiteral("80000002")});
  UserBook::BookAccount* account = users->account(QStringLiteral("80000001"));
  ASSERT_NE(account, nullptr);
  account->tradeSession = QStringLiteral("session-80000001");
  const auto get = [&](const QString& path, const QByteArray& session) {
    QNetworkRequest r = request(Service::api, path);
    if (!session.isEmpty()) r.setRawHeader("Trade-Session", session);
    QNetworkReply* reply = nam.get(r);
    EXPECT_TRUE(test::waitUntil([reply] { return reply->isFinished(); }, 15000));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return std::pair(status, body);
  };
  const QString path = StatementRoutes::statementPdfUrl(QStringLiteral("80000001"), QDate(2026, 11, 30), QStringLiteral("monthly"));
  // Not before a list named it.
  EXPECT_EQ(get(path, account->tradeSession.toUtf8()).first, 404);
  routes->setToday(kToday);
  QNetworkRequest list = request(Service::trade, QString::fromLatin1(kStatementPath));
  list.setRawHeader("Trade-Session", account->tradeSession.toUtf8());
  list.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
  QNetworkReply* listed = nam.post(list, R"({"pageSize":20,"accountNumber":"80000001","stmtType":"monthly","pageNum":1})");
  ASSERT_TRUE(test::waitUntil([listed] { return listed->isFinished(); }, 15000));
  EXPECT_TRUE(listed->readAll().contains(path.toUtf8()));
  listed->deleteLater();
  const auto [ok, pdf] = get(path, account->tradeSession.toUtf8());
  EXPECT_EQ(ok, 200);
  EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
  EXPECT_TRUE(pdf.contains("(Account 80000001)"));
  EXPECT_TRUE(pdf.contains("(Statement date 2026-11-30)"));
  EXPECT_EQ(get(path, {}).first, 403);
  users->account(QStringLiteral("80000002"))->tradeSession = QStringLiteral("session-80000002");
  EXPECT_EQ(get(path, "session-80000002").first, 403) << "another account's session";
}

TEST_F(StatementHttp, TheRolloverExportIsAWorkbookOfTheFilteredRecordsForTheSessionsOwnAccount) {
  users->addUser(QStringLiteral("85260000002"), QStringLiteral("u2"), 2, {QStringLiteral("80000003"), QStringLiteral("80000004")});
  users->account(QStringLiteral("80000003"))->tradeSession = QStringLiteral("session-80000003");
  users->account(QStringLiteral("80000004"))->tradeSession = QStringLiteral("session-80000004");
  routes->setToday(kToday);
  const auto post = [&](const QByteArray& session, const QByteArray& body) {
    QNetworkRequest r = request(Service::api, QString::fromLatin1(kRolloverExportPath));
    if (!session.isEmpty()) r.setRawHeader("Trade-Session", session);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply* reply = nam.post(r, body);
    EXPECT_TRUE(test::waitUntil([reply] { return reply->isFinished(); }, 15000));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return std::pair(status, bytes);
  };
  const QByteArray body = R"({"accountNumber":"80000003","market":"USA","rolloverType":"D"})";
  const auto [ok, book] = post("session-80000003", body);
  EXPECT_EQ(ok, 200);
  Json kept = Json::array();
  for (const Json& r : StatementRoutes::rolloverRecords(QStringLiteral("80000003"), kToday)) {
    if (r["marketCode"] == "USA" && r["rolloverType"] == "D") kept.push_back(r);
  }
  EXPECT_TRUE(book.startsWith("PK"));
  EXPECT_EQ(book, rolloverWorkbook(kept)) << "the filtered records, the same bytes each time";
  EXPECT_NE(book, rolloverWorkbook(StatementRoutes::rolloverRecords(QStringLiteral("80000003"), kToday)));
  // No session, another account's session, or a session in the body only of another account.
  EXPECT_EQ(post({}, body).first, 403);
  EXPECT_EQ(post("session-80000004", body).first, 403);
  EXPECT_EQ(post({}, R"({"accountNumber":"80000003","tradeSession":"session-80000004"})").first, 403);
  EXPECT_EQ(post({}, R"({"accountNumber":"80000003","tradeSession":"session-80000003"})").first, 200);
}

TEST_F(StatementHttp, APdfPerStatementAndNoListWithoutTheAccountsSession) {
  const Answer pdf = fetch(Service::trade, QString::fromLatin1(kStatementPdfPath), QStringLiteral("file=80000001_20261130_monthly"));
  EXPECT_EQ(pdf.status, 200);
  EXPECT_EQ(pdf.type, "application/pdf");
  ASSERT_TRUE(pdf.body.startsWith("%PDF-1.4"));
  // The cross-reference table sits where the trailer says.
  const qsizetype start = pdf.body.lastIndexOf("startxref\n");
  ASSERT_GT(start, 0);
  const qsizetype xref = pdf.body.mid(start + 10).split('\n').first().toLongLong();
  EXPECT_TRUE(pdf.body.mid(xref).startsWith("xref\n0 6\n"));
  EXPECT_TRUE(pdf.body.contains("(Account 80000001)"));
  EXPECT_EQ(fetch(Service::trade, QString::fromLatin1(kStatementPdfPath), QStringLiteral("file=x_2026_daily")).status, 404);
  // No trading session: refused.
  for (const char* path : {kStatementPath, kRolloverPath}) {
    const Answer list = fetch(Service::trade, QString::fromLatin1(path), {}, R"({"accountNumber":"80000001"})");
    EXPECT_TRUE(list.body.contains("40101")) << list.body.toStdString();
  }
}

TEST_F(StatementHttp, TheServicePagesShowWhatTheirAddressCarried) {
  struct Case {
    Service service;
    const char* path;
    const char* query;
    int status;
    const char* shows;
  };
  const Case cases[] = {
      {Service::web, "/static/general/ex_rate", "", 200, "USD/HKD"},
      {Service::web, "/static/general/capital", "", 200, "资金流水"},
      {Service::web, "/static/general/rollover_record", "", 200, "转仓记录"},
      {Service::web, "/static/general/my_statement", "", 200, "我的结单"},
      {Service::web, "/static/general/marker_order_explain", "", 200, "竞价限价单(AL)"},
      {Service::web, "/static/general/trade/us_trading_session_intro", "usTradeAfterTimeSwitch=true", 200, "4:00-19:45"},
      {Service::web, "/static/general/trade/us_trading_session_intro", "usTradeAfterTimeSwitch=false", 200, "4:00-20:00"},
      {Service::web, "/static/profile/home", "token=abc&locale=zh_TW", 200, "zh_TW"},
      {Service::web, "/static/profile/home", "locale=zh_TW", 403, "身份验证失败"},
      {Service::web, "/static/exchange/list", "accountNo=80000001", 200, "80000001"},
      {Service::web, "/static/exchange/list", "accountNo=%3Cb%3E", 200, "&lt;b&gt;"},
      {Service::web, "/static/selection/list", "accountNo=", 200, "未登录"},
      {Service::web, "/static/funds/desk_home", "", 200, "onAppWebViewPostMessage"},
      {Service::ods, "/mobile/", "", 200, "business/11001"},
      {Service::customer, "/cis/", "", 200, "邀请好友"},
      {Service::customer, "/cis", "", 200, "开户进度"},
      {Service::web, "/static/general/quote_authority_center", "", 200, "港股行情"},
      {Service::web, "/static/general/activity", "", 200, "新客开户礼"},
      {Service::web, "/static/general/news/100000", "", 200, "科维资讯"},
      {Service::web, "/static/general/report/77", "", 200, "科维研究"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + "?" + c.query);
    const Answer a = fetch(c.service, QString::fromLatin1(c.path), QString::fromLatin1(c.query));
    EXPECT_EQ(a.status, c.status);
    EXPECT_TRUE(a.type.startsWith("text/html"));
    EXPECT_TRUE(QString::fromUtf8(a.body).contains(QString::fromUtf8(c.shows))) << a.body.left(400).toStdString();
  }
  // The quote-permission centre opened from a market's card puts that market first.
  const QString us = QString::fromUtf8(
      fetch(Service::web, QStringLiteral("/static/general/quote_authority_center"), QStringLiteral("position=card&type=us")).body);
  EXPECT_LT(us.indexOf(QStringLiteral("美股行情")), us.indexOf(QStringLiteral("港股行情")));
}

}  // namespace
}  // namespace qorvi::sim
