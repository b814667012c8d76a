// The simulated broker with one signed-in user of its own per suite, whose
// watchlist the detail page's parts read and change, and a hot-key manager
// for their trade buttons. A suite names its user in its constructor.
#pragma once

#include "../../../utils/broker_sim_fixture.h"
#include "../../../utils/watchlist/watchlist_sim_session.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/root/requests/header_step_binding.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"

namespace qorvi::module::quotes::detail_test {

class DetailWatchlistSimTest : public module::test::BrokerSimFixture,
                               protected watchlist::test::WatchlistSimSession {
protected:
  DetailWatchlistSimTest(QString mobile, QString uid, qint64 userId, QStringList accounts)
      : _mobile(std::move(mobile)), _uid(std::move(uid)), _userId(userId), _accounts(std::move(accounts)) {}

  void SetUp() override {
    BrokerSimFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    start(*sim, [this](sim::UserBook& u) { u.addUser(_mobile, _uid, _userId, _accounts); });
    (void)book->book(_uid, true);
    book->seed(_uid);
    attachManager();
    beforeSignIn();
    watchlist::test::signIn(_mobile);
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override {
    hot_keys::HotKeysManager::setInstance(nullptr);
    stop();
    release();
    BrokerSimFixture::TearDown();
  }
  // What a suite sets up between the watchlist manager and the sign-in.
  virtual void beforeSignIn() {}

  [[nodiscard]] int requestsTo(const QString& path) const {
    int n = 0;
    for (const auto& r : book->recorded()) n += r.path == path;
    return n;
  }

  hot_keys::test::FakeHotKeysPlatform platform;

private:
  QString _mobile;
  QString _uid;
  qint64 _userId;
  QStringList _accounts;
};

}  // namespace qorvi::module::quotes::detail_test
