// The news and announcement windows across real windows under Xvfb: the main
// window runs in this process as the entry starts it, against the simulated
// broker over TLS; each window is a real `qorvi multi_window` child. A real
// click on a row of the list aims the browser at that item's page, the wheel
// over the list reads the book page by page to its short last page, and a
// second open for the same security keeps the one window and brings it in
// front of the window opened after it (read from the X server's stacking).
#include "app/config/settings.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/self_select/news_detail_window.h"
#include "clock/clock.h"
#include "main_engine_fixture.h"
#include "simulator/news_book.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_stacking.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::self_select::NewsDetailWindow;
using module::self_select::NoticeDetailWindow;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

class NewsX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_NEWS_PROBE_LIBRARY) && MainWindowApp::signIn();
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static std::optional<qint64> windowOf(const QString& type) { return await(WindowManager::instance().windowIdFor(type)); }
  static Json probe(qint64 child) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("news_probe"), QStringLiteral("common"), Json::object()}, child));
  }
  // Waits until the child's list shows at least `count` rows, none loading.
  static Json listed(qint64 child, int count) {
    Json state;
    waitUntil([&] {
      state = probe(child);
      return state.value("count", 0) >= count && !state.value("loading", true) && state.value("listShown", false);
    }, kStartTimeoutMs);
    return state;
  }
  // Waits until the browser shows a loaded stand-in page of the simulator
  // titled so (a refused certificate or a missing page shows none).
  // The child's state once the page at `path` has loaded and carries a title
  // (the simulator's article, its headline as the title).
  static Json rendered(qint64 child, const QString& path) {
    Json state;
    waitUntil([&] {
      state = probe(child);
      if (!state["page"].is_object() || state["page"].value("title", std::string()).empty()) return false;
      return QUrl(QString::fromStdString(state["page"].value("url", std::string()))).path() == path;
    }, kStartTimeoutMs);
    return state;
  }
  static QString xid(const Json& state) { return QString::fromStdString(state["window"]["id"].get<std::string>()); }
  static void moveTo(qint64 child, const Json& at) {
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), xid(probe(child)),
                         QString::number(at["x"].get<int>()), QString::number(at["y"].get<int>())}));
    QThread::msleep(100);
  }
  // A real click on the second row on screen; gives the item clicked.
  static Json clickSecondRow(qint64 child) {
    const Json state = probe(child);
    EXPECT_TRUE(xdotool({QStringLiteral("windowraise"), xid(state)}));
    const Json row = state["rows"].at(1);
    moveTo(child, row);
    EXPECT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    const int index = row["index"].get<int>();
    EXPECT_TRUE(waitUntil([&] { return probe(child).value("selected", -1) == index; }, kStartTimeoutMs));
    return state["items"].at(index);
  }
  // Turns the wheel over the list until it holds `count` rows, the last page read.
  static Json wheelTo(qint64 child, int count) {
    Json state = probe(child);
    for (int turn = 0; turn < 60 && state.value("count", 0) < count; ++turn) {
      moveTo(child, state["list"]);
      xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("5"), QStringLiteral("--delay"),
               QStringLiteral("20"), QStringLiteral("5")});
      QThread::msleep(100);
      state = probe(child);
    }
    return listed(child, count);
  }

  static inline bool started = false;
};

TEST_F(NewsX11Test, AClickAimsTheBrowserAndTheWheelReadsTheNewsToItsShortLastPage) {
  sim::Simulator& sim = MainWindowApp::sim();
  const QString path = QString::fromLatin1(sim::kNewsPagePath);
  const qint64 now = clock::defaultClock().msSinceEpoch();
  for (int p = 1; p <= 3; ++p) sim.enqueue(path, sim::NewsBook::shortNewsPage(p, now));
  const int hitsBefore = sim.hits(path);

  await(NewsDetailWindow::show(QStringLiteral("00700.hk"), QStringLiteral("n00700-5"), QStringLiteral("腾讯控股")));
  ASSERT_TRUE(waitUntil([] { return windowOf(NewsDetailWindow::kType).has_value(); }, kStartTimeoutMs));
  const qint64 child = *windowOf(NewsDetailWindow::kType);
  const Json first = listed(child, 20);
  ASSERT_EQ(first.value("kind", std::string()), "news") << first.dump();
  EXPECT_EQ(first["window"]["title"], "新闻-腾讯控股(00700.hk)");
  EXPECT_EQ(first["count"], 20);
  // The item of the arguments is the one shown first.
  const QString base = config::Settings::generalWebUrl();
  EXPECT_EQ(first["items"].at(first["selected"].get<int>())["id"], "n00700-5");
  EXPECT_EQ(first["browserUrl"], (base + QStringLiteral("/news/n00700-5")).toStdString());

  const Json clicked = clickSecondRow(child);
  const Json aimed = probe(child);
  const std::string expected = (base + QStringLiteral("/news/") + QString::fromStdString(clicked["id"].get<std::string>())).toStdString();
  EXPECT_EQ(aimed["currentUrl"], expected);
  EXPECT_EQ(aimed["browserUrl"], expected);
  // The page itself loads from the simulator over TLS and shows.
  const QString pagePath = QUrl(QString::fromStdString(expected)).path();
  const Json shown = rendered(child, pagePath);
  ASSERT_TRUE(shown["page"].is_object()) << shown.dump();
  EXPECT_FALSE(shown["page"].value("title", std::string()).empty()) << shown["page"].dump();
  EXPECT_EQ(QUrl(QString::fromStdString(shown["page"].value("url", std::string()))).path(), pagePath);
  EXPECT_GE(sim.hits(pagePath), 1);

  // 20, 20, then the short page of 7 ends the paging: no loading row, no
  // further request however far the wheel turns.
  EXPECT_EQ(wheelTo(child, 40)["count"], 40);
  const Json last = wheelTo(child, 47);
  EXPECT_EQ(last["count"], 47);
  EXPECT_TRUE(last["noMore"].get<bool>());
  moveTo(child, last["list"]);
  xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("10"), QStringLiteral("5")});
  QThread::msleep(300);
  const Json end = probe(child);
  EXPECT_EQ(end["scroll"], end["scrollMax"]);
  EXPECT_FALSE(end["loadingRow"].get<bool>());
  EXPECT_EQ(end["count"], 47);
  EXPECT_EQ(sim.hits(path) - hitsBefore, 3);
  // The selection stays where the click put it.
  EXPECT_EQ(end["browserUrl"], expected);
}

TEST_F(NewsX11Test, TheNoticeWindowAimsAtTheClickedNoticeAndASecondOpenKeepsItAndBringsItToTheFront) {
  await(NoticeDetailWindow::show(QStringLiteral("00700.hk"), QString(), QStringLiteral("腾讯控股")));
  ASSERT_TRUE(waitUntil([] { return windowOf(NoticeDetailWindow::kType).has_value(); }, kStartTimeoutMs));
  const qint64 child = *windowOf(NoticeDetailWindow::kType);
  const Json first = listed(child, 20);
  ASSERT_EQ(first.value("kind", std::string()), "notice") << first.dump();
  EXPECT_EQ(first["window"]["title"], "公告-腾讯控股(00700.hk)");
  EXPECT_EQ(first["selected"], 0);

  const Json clicked = clickSecondRow(child);
  const QUrl url(QString::fromStdString(probe(child)["browserUrl"].get<std::string>()));
  const QUrl base(config::Settings::generalWebUrl());
  EXPECT_EQ(url.host(), base.host());
  EXPECT_EQ(url.path(), base.path() + QStringLiteral("/notice/") + QString::fromStdString(clicked["id"].get<std::string>()));
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded),
            QString::fromStdString(clicked["title"].get<std::string>()));
  // The page shows, and the simulator was asked for it with the item's title.
  const Json shown = rendered(child, url.path());
  ASSERT_TRUE(shown["page"].is_object()) << shown.dump();
  EXPECT_FALSE(shown["page"].value("title", std::string()).empty()) << shown["page"].dump();
  EXPECT_EQ(QUrl(QString::fromStdString(shown["page"].value("url", std::string()))).path(), url.path());
  const QList<sim::RecordedRequest> asked = MainWindowApp::sim().requests(url.path());
  ASSERT_FALSE(asked.isEmpty());
  EXPECT_EQ(QUrlQuery(asked.last().query).queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded),
            QString::fromStdString(clicked["title"].get<std::string>()));

  // 35 announcements: 20, then 15 with no next page.
  const Json last = wheelTo(child, 35);
  EXPECT_EQ(last["count"], 35);
  EXPECT_TRUE(last["noMore"].get<bool>());
  EXPECT_FALSE(last["loadingRow"].get<bool>());

  // A second open for the same security, with the news window open too,
  // opens no other window and keeps this one's rows and selection.
  await(NewsDetailWindow::show(QStringLiteral("00700.hk"), QString(), QStringLiteral("腾讯控股")));
  ASSERT_TRUE(waitUntil([] { return windowOf(NewsDetailWindow::kType).has_value(); }, kStartTimeoutMs));
  const int windows = WindowManager::instance().readySubWindowIds().count();
  const qint64 newsChild = *windowOf(NewsDetailWindow::kType);
  const auto native = [](qint64 c) { return xid(probe(c)).toLongLong(); };
  // The news window, opened or asked again, is in front; the second open of
  // the notices brings their window back over it.
  EXPECT_TRUE(waitUntil([&] { return test::stackedAbove(native(newsChild), native(child)); }, 10000))
      << "news " << native(newsChild) << " notice " << native(child) << " in " << test::stackingText();
  await(NoticeDetailWindow::show(QStringLiteral("00700.hk"), QString(), QStringLiteral("腾讯控股")));
  test::drainEvents();
  EXPECT_TRUE(waitUntil([&] { return test::stackedAbove(native(child), native(newsChild)); }, 10000))
      << "the notice window stayed behind: notice " << native(child) << " news " << native(newsChild) << " in "
      << test::stackingText();
  EXPECT_EQ(*windowOf(NoticeDetailWindow::kType), child);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().count(), windows);
  // Its rows and selection are the ones it had.
  const Json again = probe(child);
  EXPECT_EQ(again["count"], 35);
  EXPECT_EQ(again["items"].at(again["selected"].get<int>()), clicked);
}

}  // namespace
