// The news, announcement and research lists against the simulator's news
// book: paging and its end, refreshes, the owner's news, pages that do not
// read, the web windows a row opens, and the relative times.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/config/settings.h"
#include "app/module/utils/news_info/info_row.h"
#include "app/module/utils/news_info/info_row_list.h"
#include "app/module/utils/news_info/info_window.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/news_info/notice_list.h"
#include "app/module/utils/news_info/report_list.h"
#include "app/module/utils/news_info/reseach_report_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/security_static_info.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "clock/fake_clock.h"
#include "simulator/news_book.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QElapsedTimer>
#include <QPointer>
#include <gtest/gtest.h>
#include <time.h>

namespace qorvi::module::news_info {
namespace {

using sim::HttpReply;
using sim::NewsBook;
using sim::NewsScript;

bool spinUntil(const std::function<bool()>& done, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

class NewsLists : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    setInfoWindowOpenerForTesting([this](const InfoWindow& w) { windows.push_back(w); });
    view.resize(600, 400);
  }
  void TearDown() override {
    setInfoWindowOpenerForTesting({});
    quote::test::QuoteSimFixture::TearDown();
  }

  // The first page answered and settled.
  template <class L>
  L* host(L* list) {
    view.addSection(list->frame());
    view.show();
    EXPECT_TRUE(spinUntil([&] { return list->status() != PagingStatus::idle && !list->frame()->isFetching(); }));
    return list;
  }

  int pageOf(const QString& path, int i) const {
    const auto requests = sim->requests(path);
    const Json body = requests.value(i).json().value_or(Json());
    return body.value(path.contains(QLatin1String("notice")) ? "pageNum" : "pageNo", -1);
  }

  ui::SliverScrollView view;
  std::vector<InfoWindow> windows;
};

TEST_F(NewsLists, NewsPagesToTheEndAndARefreshStartsAgain) {
  NewsList* list = host(new NewsList(QStringLiteral("00700.hk"), {.wrapperKey = true}));
  ASSERT_EQ(list->items().size(), 20u);
  EXPECT_EQ(list->status(), PagingStatus::moreAvailable);
  EXPECT_EQ(onlyBody(QLatin1String(sim::kNewsPagePath)),
            NewsList::body(QStringLiteral("00700.hk"), 1));
  EXPECT_EQ(NewsList::body(QStringLiteral("x"), 2)["typeList"].size(), 14u);
  // Page 2 leaves the list open, page 3 ends it.
  EXPECT_EQ(wait(list->fetchData(false)), PagingStatus::moreAvailable);
  EXPECT_EQ(list->page(), 2);
  EXPECT_EQ(wait(list->fetchData(false)), PagingStatus::noMore);
  EXPECT_EQ(list->items().size(), 60u);
  EXPECT_EQ(pageOf(QLatin1String(sim::kNewsPagePath), 2), 3);
  // A refresh asks page 1 and replaces the rows.
  EXPECT_TRUE(wait(list->loadData()));
  EXPECT_EQ(pageOf(QLatin1String(sim::kNewsPagePath), 3), 1);
  EXPECT_EQ(list->items().size(), 20u);
  EXPECT_EQ(list->page(), 1);
  EXPECT_EQ(list->status(), PagingStatus::moreAvailable);
  // Without a key the list has no frame reload to forward to.
  NewsList* keyless = host(new NewsList(QStringLiteral("00005.hk"), {}));
  EXPECT_FALSE(wait(keyless->loadData()));
}

TEST_F(NewsLists, BadPagesFailAndKeepTheRows) {
  // A first page that does not read: the failure view, no rows.
  sim->enqueue(QLatin1String(sim::kNewsPagePath), NewsBook::scripted(NewsScript::newsWithoutTitle, 0));
  NewsList* list = host(new NewsList(QStringLiteral("00700.hk"), {}));
  EXPECT_EQ(list->status(), PagingStatus::failed);
  EXPECT_TRUE(list->items().empty());
  ASSERT_NE(list->frame()->statusHeader(), nullptr);
  EXPECT_EQ(list->frame()->statusHeader()->status(), PagingStatus::failed);
  // A tap on it asks page 1 again.
  QTest::mouseClick(list->frame()->statusHeader(), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return list->items().size() == 20u; }));
  // A later page that fails keeps the rows and the page.
  for (const NewsScript s : {NewsScript::totalPageAsText, NewsScript::failedPage}) {
    sim->enqueue(QLatin1String(sim::kNewsPagePath), NewsBook::scripted(s, 0));
    EXPECT_EQ(wait(list->fetchData(false)), PagingStatus::failed);
    EXPECT_EQ(list->items().size(), 20u);
    EXPECT_EQ(list->page(), 1);
  }
  EXPECT_EQ(list->frame()->statusHeader(), nullptr);
  // A payload that is missing ends the list without touching the rows.
  sim->enqueue(QLatin1String(sim::kNewsPagePath), HttpReply::success());
  EXPECT_EQ(wait(list->fetchData(false)), PagingStatus::noMore);
  EXPECT_EQ(list->items().size(), 20u);
}

TEST_F(NewsLists, TheOwnersNewsForASymbolWithAnOwner) {
  const quote::QuoteModelPtr warrant = quote::CacheManager::shared().getQuoteModel(QStringLiteral("12345.hk"));
  ASSERT_TRUE(warrant);
  auto info = std::make_shared<quote::SecurityStaticInfo>();
  info->stockOwner = QStringLiteral("00700.hk");
  warrant->staticInfo = info;
  NewsList* list = host(new NewsList(QStringLiteral("12345.hk"), {}));
  EXPECT_EQ(onlyBody(QLatin1String(sim::kNewsPagePath))["assetIdList"], Json::array({"00700.hk"}));
  EXPECT_TRUE(list->items().front().title.contains(QStringLiteral("腾讯控股")));
  // The book maps the renminbi counter to its owner too.
  EXPECT_EQ(NewsBook::ownerOf(QStringLiteral("80700.HK")), QStringLiteral("00700.hk"));
}

TEST_F(NewsLists, AnnouncementsFollowNextPageAndResetAtTheEnd) {
  NoticeList* list = host(new NoticeList(QStringLiteral("00700.hk"), {}));
  // The adapter adds its own keys; the list's are these.
  const Json sent = onlyBody(QLatin1String(sim::kHkNoticePath));
  const Json expected = NoticeList::body(QStringLiteral("00700.hk"), 1);
  for (const auto& [key, value] : expected.items()) {
    EXPECT_EQ(sent[key], value) << key;
  }
  EXPECT_EQ(list->page(), 2);
  EXPECT_EQ(wait(list->fetchData(false)), PagingStatus::noMore);
  EXPECT_EQ(pageOf(QLatin1String(sim::kHkNoticePath), 1), 2);
  EXPECT_EQ(list->items().size(), 35u);
  EXPECT_EQ(list->page(), 1);
  // An answer without hasNextPage does not read.
  sim->enqueue(QLatin1String(sim::kHkNoticePath), NewsBook::scripted(NewsScript::noticeWithoutNextPage, 0));
  EXPECT_EQ(wait(list->fetchData(true)), PagingStatus::failed);
  EXPECT_EQ(list->items().size(), 35u);
  EXPECT_EQ(NoticeList::path(QStringLiteral("AAPL.us")), QStringLiteral("/v1/notice/list"));
  EXPECT_EQ(NoticeList::path(QStringLiteral("600519.sh")), QStringLiteral("/v1/notice/list"));
  // US announcements go through the US adapter.
  NoticeList* us = host(new NoticeList(QStringLiteral("AAPL.us"), {}));
  EXPECT_EQ(us->items().size(), 20u);
  EXPECT_EQ(sim->requests(QLatin1String(sim::kNoticePath)).size(), 1);
}

// The page closes while its announcements are asked: the late answer is read
// without the list and touches nothing; the list asks nothing more. The same
// answer to a list left open fills it.
TEST_F(NewsLists, AnAnnouncementAnswerAfterTheListClosedTouchesNothing) {
  const Json page{{"hasNextPage", false},
                  {"list", Json::array({Json{{"noticeId", "n1"}, {"title", "配发结果"}, {"typeName", "公告"},
                                             {"time", "2026-12-18 08:00:00"}}})}};
  for (const bool closes : {false, true}) {
    SCOPED_TRACE(closes ? "closed" : "open");
    sim->clearRequests();
    sim->enqueue(QLatin1String(sim::kHkNoticePath), HttpReply::quote(page).after(300));
    auto* list = new NoticeList(QStringLiteral("02476.hk"), {});
    QPointer<QObject> frame = list->frame();
    ASSERT_TRUE(spinUntil([&] { return sim->requests(QLatin1String(sim::kHkNoticePath)).size() == 1; }));
    if (closes) delete frame.data();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 700) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(sim->requests().size(), 1) << "nothing asked after the answer";
    if (closes) {
      EXPECT_TRUE(frame.isNull());
    } else {
      ASSERT_FALSE(frame.isNull());
      EXPECT_EQ(list->items().size(), 1u);
      delete frame.data();
    }
  }
}

TEST_F(NewsLists, RowsOpenTheirWindowsWithEncodedAddresses) {
  const QString base = config::Settings::generalWebUrl();
  NoticeList* notices = host(new NoticeList(QStringLiteral("00700.hk"), {}));
  const NoticeItem& odd = notices->items().at(1);
  ASSERT_TRUE(odd.title.contains(u'&'));
  notices->open(odd);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].size, QSizeF(700, 730));
  EXPECT_EQ(windows[0].tag, windows[0].url);
  EXPECT_EQ(windows[0].options.canChangeTitle, false);
  EXPECT_FALSE(windows[0].options.canResize.has_value());
  EXPECT_TRUE(windows[0].options.title->endsWith(QStringLiteral("(00700.hk)-") + odd.title));
  const QUrl url(windows[0].url);
  EXPECT_TRUE(windows[0].url.startsWith(base + QStringLiteral("/notice/") + odd.noticeId + u'?'));
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded), odd.title);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("source"), QUrl::FullyDecoded), odd.typeName);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("time"), QUrl::FullyDecoded), odd.time);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("assetId"), QUrl::FullyDecoded), QStringLiteral("00700.hk"));

  // A hostile id stays one segment; a dot segment opens nothing.
  EXPECT_EQ(*newsUrl(base, QStringLiteral("../x")), base + QStringLiteral("/news/%2E%2E%2Fx"));
  EXPECT_EQ(*newsUrl(base, QStringLiteral("5878")), base + QStringLiteral("/news/5878"));
  EXPECT_EQ(*newsUrl(base, QStringLiteral("a?b=1")), base + QStringLiteral("/news/a%3Fb%3D1"));
  EXPECT_FALSE(newsUrl(base, QStringLiteral("..")).has_value());
  NewsList* news = host(new NewsList(QStringLiteral("00700.hk"), {}));
  NewsItem hostile = news->items().front();
  hostile.id = QStringLiteral("..");
  news->open(hostile);
  EXPECT_EQ(windows.size(), 1u);
  // A painted row's click opens its window.
  auto* rows = news->frame()->captureRegion()->findChild<InfoRowList*>();
  ASSERT_NE(rows, nullptr);
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1].url, base + QStringLiteral("/news/") + news->items().front().id);

  // Research: not resizable, date and symbol encoded.
  ResearchReportList* reports = host(new ResearchReportList(QStringLiteral("00700.hk")));
  reports->open(reports->items().front());
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(windows[2].options.canResize, false);
  EXPECT_EQ(windows[2].url, base + QStringLiteral("/report/?pubTime=") + reports->items().front().date +
                                QStringLiteral("&assetId=00700.hk"));
}

TEST_F(NewsLists, ResearchPagesAndItsUndatedReport) {
  qputenv("TZ", "Asia/Hong_Kong");
  tzset();
  ResearchReportList* list = host(new ResearchReportList(QStringLiteral("00700.hk")));
  EXPECT_EQ(list->status(), PagingStatus::moreAvailable);
  EXPECT_EQ(list->items().size(), 20u);
  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  const Json sent = onlyBody(QLatin1String(sim::kReportDataPath));
  EXPECT_EQ(sent, ResearchReportList::body(QStringLiteral("00700.hk"), today, 1));
  EXPECT_EQ(sent["startDate"], QStringLiteral("%1-1-1").arg(today.year()).toStdString());
  EXPECT_EQ(ResearchReportList::body(QStringLiteral("x"), QDate(2026, 3, 5), 1)["endDate"], "2026-3-5");
  // The second page ends the list and holds the report without a date: the
  // epoch's day in Hong Kong.
  EXPECT_EQ(wait(list->fetchData(false)), PagingStatus::noMore);
  ASSERT_EQ(list->items().size(), 30u);
  EXPECT_EQ(list->items().back().date, QStringLiteral("1970-01-01"));
  EXPECT_EQ(ReportItem::fromJson(Json{{"title", "t"}}, QStringLiteral("00700.hk")).source, QString());
  EXPECT_FALSE(list->isDataEmpty());
  qunsetenv("TZ");
  tzset();
}

TEST(NewsRelativeTime, TableOnAFixedNow) {
  qputenv("TZ", "Asia/Hong_Kong");
  tzset();
  const QDateTime now(QDate(2026, 3, 5), QTime(15, 0));
  struct Case {
    qint64 secondsAgo;
    const char* text;
  };
  const Case cases[] = {
      {0, "刚刚"},          {29, "刚刚"},           {30, "1分钟前"},      {59 * 60, "59分钟前"},
      {2 * 3600, "2小时前"}, {15 * 3600, "15小时前"}, {16 * 3600, "昨天"},   {2 * 86400, "2天前"},
      {3 * 86400, "3天前"},  {4 * 86400, "03-01"},    {90 * 86400, "2025-12-05"}, {-60, "刚刚"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(relativeTime(now.addSecs(-c.secondsAgo).toMSecsSinceEpoch(), now), QString::fromUtf8(c.text))
        << c.secondsAgo;
  }
  qunsetenv("TZ");
  tzset();
}

TEST(ReportPlaceholder, TenChildrenAndTheSampleRoute) {
  std::unique_ptr<ui::SliverList> list(ReportList::create());
  EXPECT_EQ(list->itemCount(), 10);
  EXPECT_EQ(ReportSampleRow::route(), QStringLiteral("/main2/web_view"));
  EXPECT_EQ(ReportSampleRow::arguments().value(QStringLiteral("webTitle")).toString(), QStringLiteral("研报详情"));
  EXPECT_TRUE(ReportSampleRow::arguments().value(QStringLiteral("webUrl")).toString().endsWith(QStringLiteral("/news/5878")));
}

}  // namespace
}  // namespace qorvi::module::news_info
