// A trading account signed in at the simulated broker with its statements
// and rollover records, the header step the application's own, the loading
// overlay's toasts collected.
#pragma once

#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/list_load_status.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "clock/clock.h"
#include "simulator/statement_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include "../../../utils/broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {

using providers::ListLoadStatus;

class RecordPages : public module::test::BrokerSimFixture {
protected:
  inline static const QString kMobile = QStringLiteral("86-13800000034");
  inline static const QString kAccount = QStringLiteral("80000001");

  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    QObject::connect(&loading, &ui::LoadingController::changed, [this] {
      const auto& content = loading.content();
      if (content && content->status) overlayToasts << *content->status;
    });
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u34"), 3401, {kAccount});
    routes = std::make_unique<sim::StatementRoutes>(*sim, *users);
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(async::blockingWait(providers::AccountManager::shared().login(kAccount, QStringLiteral("pw-80000001")))
                    .isSuccess());
  }
  void TearDown() override {
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  [[nodiscard]] QList<sim::RecordedRequest> sent(const char* path) const { return sim->requests(QString::fromLatin1(path)); }
  [[nodiscard]] Json lastBody(const char* path) const {
    const QList<sim::RecordedRequest> r = sent(path);
    return r.isEmpty() ? Json() : r.last().json().value_or(Json());
  }
  [[nodiscard]] static QString today() {
    return clock::defaultClock().todayIn(clock::kHongKong).toString(QStringLiteral("yyyy-MM-dd"));
  }
  // Waits until `page` has answered `count` requests of `path`.
  template <class Page>
  void settle(Page& page, const char* path, int count) {
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] { return sent(path).size() >= count && page.loadStatus() != ListLoadStatus::loading; }, 10000));
    QCoreApplication::processEvents();
  }

  ui::LoadingController loading;
  QStringList overlayToasts;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::StatementRoutes> routes;
};

}  // namespace qorvi::module::main2::trade
