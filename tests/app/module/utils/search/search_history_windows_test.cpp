// The search history across real windows and real sign-ins: the main window
// runs in this process against the simulated broker; the sub-window is a
// real `qorvi multi_window` child recording through the main window. Each
// user signed in through the simulator's user book sees their own history.
#include "app/module/utils/search/search_history_shared.h"
#include "app/providers/user_manager.h"
#include "support/main_window_app.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::search::SearchHistory;
using module::search::SearchHistoryShared;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

const QString kOtherMobile = QStringLiteral("86-13800000043");

bool signOut() {
  providers::UserManager& manager = providers::UserManager::shared();
  if (!async::blockingWait(manager.logout())) return false;
  manager.closeLoginPage();
  return !manager.isLogin();
}

QStringList keywords(const SearchHistory& history) {
  QStringList out;
  for (const auto& e : history.entries()) out << e.keyword;
  out.sort();
  return out;
}

QStringList mainHistory() { return keywords(await(SearchHistoryShared::getHistory(false))); }

TEST(SearchHistoryWindows, ASubWindowAndTheMainWindowRecordTogetherAndEachUserKeepsTheirOwn) {
  QString error;
  ASSERT_TRUE(MainWindowApp::start(test::builtFile(QStringLiteral(QORVI_BINARY)),
                                   test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)), &error))
      << error.toStdString();
  MainWindowApp::users().addUser(kOtherMobile, QStringLiteral("u43"), 43, {});
  ASSERT_TRUE(MainWindowApp::signIn());

  WindowManager& manager = WindowManager::instance();
  const qint64 window = await(manager.createWindow(Json{{"type", "startup_probe"}}, window::WindowOptions{}));
  ASSERT_TRUE(waitUntil([&] { return manager.readySubWindowIds().contains(window); }, MainWindowApp::kStartTimeoutMs));

  // The child's record is under way while the main window records its own: both stay.
  QCoro::Task<Json> childRecord = manager.invokeMethod(
      window::WMethod{QStringLiteral("searchRecord"), QStringLiteral("startup_probe"), Json{{"keyword", "09988"}}}, window);
  (void)await(SearchHistoryShared::record(false, QStringLiteral("00700")));
  const Json childStored = await(std::move(childRecord));
  ASSERT_TRUE(childStored.is_array()) << childStored.dump();
  EXPECT_EQ(mainHistory(), (QStringList{QStringLiteral("00700"), QStringLiteral("09988")}));
  // The child's answer is the history as stored, the main window's record included once it came first.
  EXPECT_GE(childStored.size(), 1u);
  // The warrant history is apart.
  EXPECT_TRUE(await(SearchHistoryShared::getHistory(true)).isEmpty());

  // Signed out, and then another user: neither sees the first user's searches.
  ASSERT_TRUE(signOut());
  EXPECT_TRUE(mainHistory().isEmpty()) << mainHistory().join(u',').toStdString();
  ASSERT_TRUE(MainWindowApp::signIn(kOtherMobile));
  EXPECT_TRUE(mainHistory().isEmpty()) << mainHistory().join(u',').toStdString();
  (void)await(SearchHistoryShared::record(false, QStringLiteral("AAPL")));
  ASSERT_TRUE(signOut());
  // The first user back: their history is back, without the other's.
  ASSERT_TRUE(MainWindowApp::signIn());
  EXPECT_EQ(mainHistory(), (QStringList{QStringLiteral("00700"), QStringLiteral("09988")}));

  EXPECT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace
