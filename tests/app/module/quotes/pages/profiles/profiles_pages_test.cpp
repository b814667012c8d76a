// The profile detail pages offscreen: the data sheet's rows for US and Hong
// Kong companies, a hostile company profile (nothing fetched, nothing
// opened but web and mail links), the tables' columns and values, the
// holders page that cannot be pulled, the frame's header, and the routes
// (a route without its in-process fetch shows the error page).
#include "app/module/quotes/config/routes.h"
#include "app/module/quotes/pages/profiles/profiles_page_buyback.h"
#include "app/module/quotes/pages/profiles/profiles_page_dividends.h"
#include "app/module/quotes/pages/profiles/profiles_page_holders.h"
#include "app/module/quotes/pages/profiles/profiles_page_info.h"
#include "app/module/quotes/pages/profiles/profiles_page_split.h"
#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/big_table/big_table2.h"
#include "error_guard/error_guard.h"
#include "navigator/route_arguments.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using profiles_pages::PageArguments;
using test::drainEvents;

PageArguments args(const QString& symbol, Json data, Json current = Json::array()) {
  PageArguments a;
  a.assetId = symbol;
  a.dataSource = std::move(data);
  a.currentHolders = std::move(current);
  a.fetchData = []() -> QCoro::Task<void> { co_return; };
  return a;
}

QString valueOf(const std::vector<ProfilesInfo::Row>& rows, const QString& label) {
  for (const auto& r : rows) {
    if (r.label == label) return r.value;
  }
  return QStringLiteral("<none>");
}

TEST(ProfilesInfoTest, UsAndHongKongRows) {
  const Json hk{{"symbol", "00700.hk"}, {"companySecretary", "王小明<br>李大华"}, {"auditors", "A<br>B"}, {"email", "ir@x.com"}};
  const auto hkRows = ProfilesInfo::rowsOf(hk);
  EXPECT_EQ(hkRows.size(), 16u);
  EXPECT_EQ(valueOf(hkRows, QStringLiteral("公司秘书")), QStringLiteral("王小明, 李大华"));
  EXPECT_EQ(valueOf(hkRows, QStringLiteral("成立日期")), QStringLiteral("--"));
  EXPECT_EQ(valueOf(hkRows, QStringLiteral("邮箱")), QStringLiteral("ir@x.com"));
  EXPECT_EQ(valueOf(hkRows, QStringLiteral("审计机构")), QStringLiteral("<none>"));
  EXPECT_EQ(valueOf(hkRows, QStringLiteral("员工数量")), QStringLiteral("0"));
  EXPECT_EQ(hkRows.front().label, QStringLiteral("公司代码"));
  EXPECT_EQ(hkRows.back().kind, ProfilesInfo::Row::Kind::html);

  const Json us{{"symbol", "AAPL.us"}, {"auditors", "A<br>B"}, {"comType", "普通股"}, {"numberOfEmployees", 0}};
  const auto usRows = ProfilesInfo::rowsOf(us);
  EXPECT_EQ(usRows.size(), 16u);
  EXPECT_EQ(valueOf(usRows, QStringLiteral("审计机构")), QStringLiteral("A, B"));
  // The catalogue's label ("公司类型" in simplified Chinese).
  EXPECT_EQ(valueOf(usRows, l10n::L10n{}.quotes_profiles_company_type()), QStringLiteral("普通股"));
  EXPECT_EQ(valueOf(usRows, QStringLiteral("成立日期")), QStringLiteral("<none>"));
  EXPECT_EQ(valueOf(usRows, QStringLiteral("邮箱")), QStringLiteral("<none>"));
  EXPECT_EQ(valueOf(usRows, QStringLiteral("员工数量")), QStringLiteral("0"));
  EXPECT_EQ(valueOf(usRows, QStringLiteral("公司秘书")), QStringLiteral("--"));
}

TEST(ProfilesInfoTest, LinksOpenOnlyForWebAndMailAddresses) {
  const QString html = ProfilesInfo::linkedHtml(QStringLiteral("见 https://ir.example.com/a?b=1&c=<x> 或 ir@example.com，javascript:alert(1)"));
  EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"https://ir.example.com/a?b=1&amp;c=\">")));
  EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"mailto:ir@example.com\">")));
  EXPECT_FALSE(html.contains(QStringLiteral("<x>")));
  EXPECT_FALSE(html.contains(QStringLiteral("href=\"javascript")));

  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {{"https://www.example.com", true}, {"http://example.com/x", true}, {"mailto:ir@example.com", true},
                        {"javascript:alert(1)", false},   {"file:///etc/passwd", false},  {"http:///nohost", false},
                        {"ftp://example.com", false},     {"mailto:", false},             {"data:text/html,x", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(profiles_pages::isOpenableLink(QUrl(QString::fromLatin1(c.url))), c.openable) << c.url;
  }

  QList<QUrl> opened;
  QStringList errors;
  profiles_pages::setLinkOpenerForTesting([&opened](const QUrl& u) {
    opened << u;
    return true;
  });
  ErrorGuard::instance().setReporter([&errors](const ErrorReport& r) { errors << r.message(); });
  profiles_pages::openLink(QUrl(QStringLiteral("https://www.example.com")));
  profiles_pages::openLink(QUrl(QStringLiteral("javascript:alert(1)")));
  profiles_pages::openLink(QUrl(QStringLiteral("file:///etc/passwd")));
  ASSERT_EQ(opened.size(), 1);
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors[0].contains(QStringLiteral("无法加载链接：javascript:alert(1)"))) << errors[0].toStdString();
  profiles_pages::setLinkOpenerForTesting({});
  ErrorGuard::instance().setReporter({});
}

TEST(ProfilesInfoTest, HostileCompanyProfileFetchesAndOpensNothing) {
  const QString hostile = QStringLiteral(
      "<p>简介</p><img src=\"https://evil.example.com/a.png\"><img src=\"file:///etc/passwd\">"
      "<script>document.write('x')</script><p style=\"background:url(https://evil.example.com/b.png)\">正文</p>"
      "<a href=\"javascript:alert(1)\">js</a> <a href=\"file:///etc/hosts\">file</a>"
      "<a href=\"https://www.example.com/ok\">ok</a><link rel=stylesheet href=\"https://evil.example.com/c.css\">");
  QList<QUrl> opened;
  QStringList errors;
  profiles_pages::setLinkOpenerForTesting([&opened](const QUrl& u) {
    opened << u;
    return true;
  });
  ErrorGuard::instance().setReporter([&errors](const ErrorReport& r) {
    if (r.message().contains(QStringLiteral("无法加载链接"))) errors << r.message();
  });
  {
    ProfilesInfo page(args(QStringLiteral("00700.hk"), Json{{"symbol", "00700.hk"}, {"comProfile", hostile.toStdString()}}));
    page.resize(800, 900);
    page.show();
    drainEvents();
    (void)page.grab();
    ProfileHtmlView* view = page.htmlView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->refusedResources(), 0);
    const QString shown = view->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("正文")));
    EXPECT_FALSE(shown.contains(QStringLiteral("document.write")));
    EXPECT_FALSE(view->toHtml().contains(QStringLiteral("<img")));
    for (const char* link : {"javascript:alert(1)", "file:///etc/hosts", "https://www.example.com/ok"}) {
      Q_EMIT view->anchorClicked(QUrl(QString::fromLatin1(link)));
    }
    // A resource the document names anyway is refused and counted.
    EXPECT_FALSE(view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://evil.example.com/a.png"))).isValid());
    EXPECT_EQ(view->refusedResources(), 1);
  }
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.example.com/ok")));
  EXPECT_EQ(errors.size(), 2);
  profiles_pages::setLinkOpenerForTesting({});
  ErrorGuard::instance().setReporter({});
}

TEST(ProfileTablePagesTest, ColumnsAndValues) {
  const auto hk = ProfilesBuyback::columns(QStringLiteral("00700.hk"));
  const auto us = ProfilesBuyback::columns(QStringLiteral("AAPL.us"));
  ASSERT_EQ(hk.size(), 7u);
  EXPECT_EQ(us.size(), 5u);
  const QStringList titles{QStringLiteral("回购日期"), QStringLiteral("数量(股)"), QStringLiteral("金额(港币)"),
                           QStringLiteral("最高价"), QStringLiteral("最低价"), QStringLiteral("累计回购数量(股)"),
                           QStringLiteral("累计回购数量占比(股)")};
  const qreal widths[] = {100, 80, 100, 80, 80, 120, 150};
  for (std::size_t i = 0; i < hk.size(); ++i) {
    EXPECT_EQ(hk[i].title, titles[static_cast<int>(i)]);
    EXPECT_EQ(hk[i].width, widths[i]);
  }
  EXPECT_TRUE(hk[0].fixed);
  EXPECT_EQ(hk[1].formatter(1250000.0, {}, {}).toString(), QStringLiteral("125.00万"));
  EXPECT_EQ(hk[3].formatter(410.2, {}, {}).toString(), QStringLiteral("410.20"));
  EXPECT_EQ(hk[6].formatter(0.55, {}, {}).toString(), QStringLiteral("0.55%"));
  EXPECT_FALSE(hk[1].formatter(QVariant(), {}, {}).isValid());

  const auto holding = ProfilesHolders::holdingColumns();
  const auto changes = ProfilesHolders::changeColumns();
  EXPECT_EQ((std::vector<qreal>{holding[0].width, holding[1].width, holding[2].width, holding[3].width}),
            (std::vector<qreal>{140, 100, 100, 100}));
  EXPECT_EQ((std::vector<qreal>{changes[0].width, changes[1].width, changes[2].width, changes[3].width}),
            (std::vector<qreal>{100, 120, 100, 140}));
  EXPECT_TRUE(holding[0].fixed);
  EXPECT_TRUE(changes[0].fixed);
  EXPECT_EQ(holding[1].formatter(2401234567.0, {}, {}).toString(), QStringLiteral("24.01亿"));
  EXPECT_EQ(holding[1].formatter(20000.0, {}, {}).toString(), QStringLiteral("2万"));
  EXPECT_EQ(holding[2].formatter(25.0, {}, {}).toString(), QStringLiteral("25.00%"));
  // A change of sixteen million fits its 100-wide column whole.
  const QString change = changes[2].formatter(-16049400.0, {}, {}).toString();
  EXPECT_EQ(change, QStringLiteral("-1604.94万"));
  const table::GridCell cell = changes[2].cellBuilder(change, {}, {});
  QFont cellFont;
  cellFont.setPixelSize(int(cell.pixelSize));
  EXPECT_LE(QFontMetricsF(cellFont).horizontalAdvance(cell.text),
            changes[2].width - cell.padding.left() - cell.padding.right());

  const auto dividends = ProfilesDividends::columns();
  ASSERT_EQ(dividends.size(), 6u);
  EXPECT_EQ(dividends[1].formatter(QStringLiteral("末期<br>股息"), {}, {}).toString(), QStringLiteral("末期股息"));
  EXPECT_EQ(dividends[5].cellBuilder(QVariant(), {}, {}).text, QStringLiteral("--"));
  const auto splits = ProfilesSplit::columns();
  EXPECT_EQ((std::vector<qreal>{splits[0].width, splits[1].width, splits[2].width, splits[3].width, splits[4].width}),
            (std::vector<qreal>{100, 100, 150, 100, 100}));
}

TEST(ProfileTablePagesTest, PagesPullWhereTheyMayAndTheHeaderGrowsWithTabs) {
  const Json changes = Json::array({Json{{"reportDate", "2024-06-30"}, {"holderName", "A"}, {"changeNumber", -1200.0}}});
  const Json current = Json::array({Json{{"holderName", "A"}, {"holdingNumber", 100.0}}, Json{{"holderName", "B"}}});
  ProfilesHolders holders(args(QStringLiteral("00700.hk"), changes, current));
  holders.resize(600, 600);
  holders.show();
  drainEvents();
  EXPECT_FALSE(holders.scaffold()->canPull());
  EXPECT_FALSE(holders.table()->options().onRefresh);
  EXPECT_EQ(holders.scaffold()->header()->height(), 94);
  EXPECT_EQ(holders.table()->options().data.size(), 2u);
  holders.selectTab(1);
  EXPECT_EQ(holders.currentTab(), 1);
  EXPECT_EQ(holders.table()->options().data.size(), 1u);
  EXPECT_EQ(holders.table()->options().columns[2].key, QStringLiteral("changeNumber"));

  int fetched = 0;
  PageArguments a = args(QStringLiteral("AAPL.us"), Json::array({Json{{"tradeDate", "2024-11-20"}}}));
  a.fetchData = [&fetched]() -> QCoro::Task<void> {
    ++fetched;
    co_return;
  };
  ProfilesBuyback buyback(a);
  buyback.show();
  drainEvents();
  EXPECT_TRUE(buyback.scaffold()->canPull());
  ASSERT_TRUE(buyback.table()->options().onRefresh);
  EXPECT_EQ(buyback.table()->options().columns.size(), 5u);
  EXPECT_EQ(buyback.scaffold()->header()->height(), 50);
  EXPECT_EQ(buyback.scaffold()->titleText(), QStringLiteral("公司回购明细"));
  buyback.table()->requestRefresh();
  ASSERT_TRUE(test::waitUntil([&] { return fetched == 1; }));

  // A refreshable frame without an action cannot be pulled.
  ProfileScaffold::Options o;
  o.symbol = QStringLiteral("00700.hk");
  o.refreshable = true;
  EXPECT_FALSE(ProfileScaffold::pullAction(o));
  o.refresh = a.fetchData;
  EXPECT_TRUE(ProfileScaffold::pullAction(o));
  o.refreshable = false;
  EXPECT_FALSE(ProfileScaffold::pullAction(o));
}

TEST(ProfileTablePagesTest, InfoPagePullsRunTheFetch) {
  int fetched = 0;
  PageArguments a = args(QStringLiteral("00700.hk"), Json{{"symbol", "00700.hk"}});
  a.fetchData = [&fetched]() -> QCoro::Task<void> {
    ++fetched;
    co_return;
  };
  ProfilesInfo page(a);
  page.resize(700, 800);
  page.show();
  drainEvents();
  ASSERT_NE(page.scaffold()->refresher(), nullptr);
  EXPECT_EQ(page.scaffold()->code(), QStringLiteral("00700.HK"));
  EXPECT_EQ(page.scaffold()->titleText(), QStringLiteral("公司简介明细"));
  QCoro::Task<void> pull = page.scaffold()->pullToRefresh();
  async::blockingWait(std::move(pull));
  EXPECT_EQ(fetched, 1);
}

TEST(ProfileRoutesTest, ALinkCannotCarryTheFetch) {
  RouterList routes;
  const QVariantMap fromLink{{QStringLiteral("assetId"), QStringLiteral("00700.hk")},
                             {QStringLiteral("dataSource"), QVariantMap{{QStringLiteral("symbol"), QStringLiteral("00700.hk")}}}};
  EXPECT_THROW((void)profiles_pages::pageArguments(controller::RouteArguments(fromLink)), navigator::RouteArgumentError);
  QVariantMap inProcess = fromLink;
  inProcess.insert(QStringLiteral("fetchData"), QVariant::fromValue(profiles_pages::FetchData([]() -> QCoro::Task<void> { co_return; })));
  const PageArguments a = profiles_pages::pageArguments(controller::RouteArguments(inProcess));
  EXPECT_EQ(a.dataSource, (Json{{"symbol", "00700.hk"}}));
  EXPECT_TRUE(a.fetchData);
  EXPECT_THROW((void)profiles_pages::pageArguments(controller::RouteArguments(inProcess), true), navigator::RouteArgumentError);
  inProcess.insert(QStringLiteral("currentHolders"), QVariant::fromValue(Json::array({Json{{"holderName", "A"}}})));
  EXPECT_EQ(profiles_pages::pageArguments(controller::RouteArguments(inProcess), true).currentHolders.size(), 1u);
}

}  // namespace
}  // namespace qorvi::module::quotes
