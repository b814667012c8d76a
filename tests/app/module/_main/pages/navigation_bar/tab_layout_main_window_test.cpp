// The tab layout in the real main window, against the simulator: pushing
// "/main2/" shows the launch queue's first-launch guide on a first start (no
// way past pages 1 to 3; the start button on page 4 writes the flag and ends
// the pop-up without popping a route) and not on the next start; then the
// activity pop-ups come one at a time over the page, each id once, flagged
// ids never, a sign-in between two pop-ups reloading the list; a failed or
// malformed answer shows nothing.
//
// Each "start" is a new launch queue, as the main window makes one per run.
#include "app/config/settings.h"
#include "app/core/cache/global_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/landing/landing_page.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar.h"
#include "app/module/launch_manager/launch_popup_manager.h"
#include "app/module/utils/webview/in_app/toast_web_view.h"
#include "app/widgets/carousel/carousel.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "simulator/activity_routes.h"
#include "support/main_window_app.h"
#include "simulator/user_book.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using test::MainWindowApp;
using webview::ToastWebView;
using test::waitUntil;

class TabLayoutMainWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    QString error;
    started = MainWindowApp::start(QString(), QString(), &error);
    ASSERT_TRUE(started) << error.toStdString();
    activities = new sim::ActivityRoutes(MainWindowApp::sim(), MainWindowApp::users());
  }
  void SetUp() override { ASSERT_TRUE(started); }
  void TearDown() override { closeTabLayout(); }

  static controller::AppController& app() { return *controller::AppController::instance(); }
  static navigator::Navigator* nav() { return app().navigatorKey().currentState(); }

  // A new run's queue: the guide's choice made again and the list loaded anew.
  static void newStart() {
    closeTabLayout();
    // The last run's queue lets go first: a turn under way holds it.
    waitUntil([] { return !LaunchPopupManager::instance().isShowing(); }, 10000);
    LaunchPopupManager::resetInstance();
    async::blockingWait(LaunchPopupManager::instance().initCurrentPopup());
  }
  static NavigationBar* bar() {
    for (NavigationBar* b : MainWindowApp::view().findChildren<NavigationBar*>()) {
      if (b->isVisible()) return b;
    }
    return nullptr;
  }
  static void openTabLayout() {
    async::spawn(app().push(QStringLiteral("/main2/")));
    ASSERT_TRUE(waitUntil([] { return bar() != nullptr && nav()->routes().back()->name() == u"main2/"; }, 15000));
  }
  static void closeTabLayout() {
    app().pop2Root();
    waitUntil([] { return bar() == nullptr; }, 10000);
  }
  static ToastWebView* toast() {
    for (ToastWebView* t : MainWindowApp::view().findChildren<ToastWebView*>()) {
      if (t->isVisible()) return t;
    }
    return nullptr;
  }
  // The pop-ups shown from now on, by id, each closed by its button (which
  // brings the next); ends when none comes within `quietMs`.
  static QStringList shownActivities(int quietMs = 2500) {
    QStringList ids;
    while (waitUntil([] { return toast() != nullptr; }, quietMs)) {
      ToastWebView* t = toast();
      ids << t->webUrl().section(QStringLiteral("?aid="), 1);
      EXPECT_TRUE(t->webUrl().startsWith(config::Settings::generalWebUrl() + QStringLiteral("/ghost/activity_")))
          << t->webUrl().toStdString();
      // Closed by its button once it is laid out.
      const QPointer<ToastWebView> shown(t);
      waitUntil([&] { return shown && !shown->closeButton()->geometry().isEmpty(); }, 5000);
      test::drainEvents();
      if (shown) QTest::mouseClick(shown->closeButton(), Qt::LeftButton);
      EXPECT_TRUE(waitUntil([&] { return !shown || !shown->isVisible(); }, 5000));
    }
    return ids;
  }
  static void setFlag(const QString& id, bool value) {
    ASSERT_TRUE(async::blockingWait(cache::GlobalCache::instance().setBool(QStringLiteral("activity_") + id, value)).ok());
  }

  static inline bool started = false;
  static inline sim::ActivityRoutes* activities = nullptr;
};

TEST_F(TabLayoutMainWindow, TheGuideShowsOnTheFirstStartOnlyAndEndsWithoutPoppingARoute) {
  async::blockingWait(LandingPage::removeLanding());
  activities->setSignedOutList(Json::array());
  newStart();
  openTabLayout();
  ASSERT_TRUE(waitUntil([] { return qobject_cast<LandingPage*>(bar()->popupPage()) != nullptr; }, 10000));
  auto* guide = qobject_cast<LandingPage*>(bar()->popupPage());
  EXPECT_EQ(guide->geometry(), bar()->rect()) << "over the whole page, tab bar included";
  const std::size_t routes = nav()->routes().size();
  const QPoint buttonSpot(guide->width() / 2, guide->height() - 150 - 21);
  for (int page = 0; page < 3; ++page) {
    guide->carousel()->jumpToPage(page);
    test::drainEvents();
    QTest::mouseClick(guide, Qt::LeftButton, {}, buttonSpot);
    test::drainEvents();
    EXPECT_EQ(bar()->popupPage(), guide) << "no way past page " << page + 1;
  }
  guide->carousel()->jumpToPage(3);
  test::drainEvents();
  QWidget* strip = guide->childAt(guide->startButtonRect().center().toPoint());
  ASSERT_NE(strip, nullptr);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(guide, guide->startButtonRect().center().toPoint()));
  ASSERT_TRUE(waitUntil([] { return bar() && bar()->popupPage() == nullptr; }, 10000));
  EXPECT_EQ(nav()->routes().size(), routes);
  EXPECT_EQ(nav()->routes().back()->name(), QStringLiteral("main2/"));
  ASSERT_TRUE(waitUntil([] { return LandingPage::hasLanding(); }, 5000));

  // The next start: the guide is not asked for again.
  newStart();
  openTabLayout();
  test::drainEvents(10);
  EXPECT_EQ(bar()->popupPage(), nullptr);
  EXPECT_EQ(LaunchPopupManager::instance().currentPopup().value(), nullptr);
}

TEST_F(TabLayoutMainWindow, AFlaggedActivityIsNeverShownAndTheOthersComeInServerOrder) {
  async::blockingWait(LandingPage::setLanding());
  activities->setSignedOutList(Json::array({sim::ActivityRoutes::entry(QStringLiteral("A"), 1),
                                            sim::ActivityRoutes::entry(QStringLiteral("B"), 2),
                                            sim::ActivityRoutes::entry(QStringLiteral("C"), 3)}));
  setFlag(QStringLiteral("A"), true);
  newStart();
  openTabLayout();
  EXPECT_EQ(shownActivities(), QStringList({QStringLiteral("B"), QStringLiteral("C")}));
  setFlag(QStringLiteral("A"), false);
}

TEST_F(TabLayoutMainWindow, ARepeatedIdShowsOnceAndDoesNotConsumeTheNext) {
  async::blockingWait(LandingPage::setLanding());
  activities->setSignedOutList(Json::array({sim::ActivityRoutes::entry(QStringLiteral("A"), 1),
                                            sim::ActivityRoutes::entry(QStringLiteral("A"), 1),
                                            sim::ActivityRoutes::entry(QStringLiteral("B"), 2)}));
  newStart();
  openTabLayout();
  EXPECT_EQ(shownActivities(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(TabLayoutMainWindow, AFailureAndAMalformedAnswerShowNothing) {
  async::blockingWait(LandingPage::setLanding());
  activities->setSignedOutList(sim::ActivityRoutes::defaultSignedOutList());
  activities->failNext();
  newStart();
  openTabLayout();
  EXPECT_TRUE(shownActivities(1500).isEmpty());
  activities->answerNextWith(Json::array({sim::ActivityRoutes::entry(QStringLiteral("A"), 1)}));
  newStart();
  openTabLayout();
  EXPECT_TRUE(shownActivities(1500).isEmpty());
}

// Last: it leaves the user signed in.
TEST_F(TabLayoutMainWindow, SigningInBetweenPopUpsReloadsAndPassesOverShownIds) {
  async::blockingWait(LandingPage::setLanding());
  activities->setSignedOutList(sim::ActivityRoutes::defaultSignedOutList());
  activities->setSignedInList(sim::ActivityRoutes::defaultSignedInList());
  newStart();
  openTabLayout();
  ASSERT_TRUE(waitUntil([] { return toast() != nullptr; }, 10000));
  EXPECT_TRUE(toast()->webUrl().endsWith(QStringLiteral("?aid=1001")));
  const int before = MainWindowApp::sim().hits(QLatin1String(sim::kActivityPopUpPath));
  // Signed in while the first pop-up is up (the session only: the tab
  // layout stays where it is).
  ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(
                                      MainWindowApp::kMobile, QString::fromLatin1(sim::UserBook::kSmsCode), 1))
                  .isSuccess());
  QStringList ids = shownActivities();
  ASSERT_FALSE(ids.isEmpty());
  EXPECT_EQ(ids.front(), QStringLiteral("1001"));
  ids.removeFirst();
  EXPECT_EQ(ids, QStringList({QStringLiteral("1002"), QStringLiteral("1003"), QString()}))
      << "the signed-in list, 1001 passed over, the empty id once";
  EXPECT_EQ(MainWindowApp::sim().hits(QLatin1String(sim::kActivityPopUpPath)), before + 1);
}

}  // namespace
}  // namespace qorvi::module::main2
