// The signed-out start of a watchlist test against the simulated broker: the
// session's stores, a user book and a watchlist book, the manager attached
// to the stores; and the two waits those tests share.
#pragma once

#include "../../../providers/session_test_support.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::watchlist::test {

// Runs the event loop for `ms` milliseconds.
inline void settle(int ms = 300) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Signs `mobile` in with the simulator's SMS code and waits for the broker's
// list and profile the sign-in loads (a loaded machine answers late).
inline void signIn(const QString& mobile) {
  const auto login = async::blockingWait(providers::UserManager::shared().login(mobile, sim::UserBook::kSmsCode, 1));
  ASSERT_TRUE(login.isSuccess());
  const WatchlistManager& manager = WatchlistManager::shared();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager.hasLoadedData() && !manager.isFollowingSignIn(); }, 30000));
  settle(100);
}

struct WatchlistSimSession {
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::WatchlistBook> book;

  // `addUsers` registers the test's users before the watchlist book exists.
  template <class AddUsers>
  void start(sim::Simulator& simulator, AddUsers&& addUsers) {
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(simulator);
    addUsers(*users);
    book = std::make_unique<sim::WatchlistBook>(simulator, *users);
  }
  // The manager on the session's preferences, with nothing cached.
  void attachManager() const {
    response_cache::DioCacheManager::shared().clear();
    profile::AppProfilePreference::attach(stores->prefs);
    WatchlistManager::setPreferencesForTesting(stores->prefs);
    WatchlistManager::shared().resetForTesting();
  }
  void stop() {
    settle();
    WatchlistManager::shared().resetForTesting();
    WatchlistManager::setPreferencesForTesting(nullptr);
    profile::AppProfilePreference::detach();
  }
  // After the quote layer is reset: the books go last.
  void release() {
    stores.reset();
    book.reset();
    users.reset();
  }
};

}  // namespace qorvi::module::watchlist::test
