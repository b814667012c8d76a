// The simulated statements, rollover records and service pages: the data
// each account gets, the PDFs as real documents, the session each list
// demands, and the stand-in pages over HTTPS.
#include "simulator/service_pages.h"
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

TEST(StatementData, ThreeYearsOfMonthsWithDailyAndMonthlyStatements) {
  const Json months = StatementRoutes::statementMonths(QStringLiteral("80000001"), kToday);
  ASSERT_EQ(months.size(), 36u);
  EXPECT_EQ(months[0]["month"], "2026-12");
  EXPECT_EQ(months[35]["month"], "2024-01");
  int without = 0;
  for (const Json& month : months) {
    if (!month.contains("statements")) {
      ++without;
      EXPECT_EQ(QString::fromStdString(month["month"].get<std::string>()), StatementRoutes::monthWithoutStatements(kToday));
      continue;
    }
    int monthly = 0;
    for (const Json& s : month["statements"]) {
      const QDate date = QDate::fromString(QString::fromStdString(s["date"].get<std::string>()), Qt::ISODate);
      ASSERT_TRUE(date.isValid());
      EXPECT_LT(date, kToday);
      if (s["stmtType"] == "monthly") {
        ++monthly;
        EXPECT_EQ(date.day(), date.daysInMonth());
      } else {
        EXPECT_LE(date.dayOfWeek(), 5) << "daily statements on trading days";
      }
    }
    // The running month has no monthly statement yet.
    EXPECT_EQ(monthly, month["month"] == "2026-12" ? 0 : 1);
  }
  EXPECT_EQ(without, 1);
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + "?" + c.query);
    const Answer a = fetch(c.service, QString::fromLatin1(c.path), QString::fromLatin1(c.query));
    EXPECT_EQ(a.status, c.status);
    EXPECT_TRUE(a.type.startsWith("text/html"));
    EXPECT_TRUE(QString::fromUtf8(a.body).contains(QString::fromUtf8(c.shows))) << a.body.left(400).toStdString();
  }
}

}  // namespace
}  // namespace qorvi::sim
