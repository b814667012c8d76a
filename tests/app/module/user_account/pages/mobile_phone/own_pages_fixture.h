// The user's own pages against the simulated broker: a signed-in user (with
// or without bound accounts), the route tables behind the application's
// navigator, the real SMS steps and the simulator's outbox; the loading
// box's statuses and toasts are recorded.
#pragma once

#include "../../../../providers/session_test_support.h"
#include "../../../utils/broker_sim_fixture.h"
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/root/routes/module_list.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/module/main/config/routes.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/providers/api/api_service.h"
#include "app/root/requests/header_step_binding.h"
#include "app/root/session/session_binding.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "simulator/account_retrieval_routes.h"
#include "simulator/simulator.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorvi::module::user_account::test {

inline const QString kFree = QStringLiteral("86-13800000071");   // no bound account
inline const QString kBound = QStringLiteral("86-13800000072");  // one bound account

class OwnPagesFixture : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.path());
    bindRequestHeaderHost();
    // The session's toasts, overlay and uploader, as the application binds them.
    bindSessionHost();
    stores = std::make_unique<providers::test::SessionStores>();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    book = std::make_unique<sim::UserBook>(*sim);
    book->addUser(kFree, QStringLiteral("u71"), 7101, {});
    book->addUser(kBound, QStringLiteral("u72"), 7201, {QStringLiteral("70000072")});
    retrieval = std::make_unique<sim::AccountRetrievalRoutes>(*sim, *book);
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, &context, [this] {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->status) statuses << *content->status;
    });
    AppUtilsHost host;
    host.confirm = [this](QWidget*, QString message) -> QCoro::Task<std::optional<bool>> {
      confirms << message;
      co_return true;
    };
    AppUtils::setHost(host);
  }
  void TearDown() override {
    controller::AppController::resetInstance();
    navigatorWidget.reset();
    AppUtils::setHost({});
    providers::APIService::setHooks({});
    providers::UserManager::setHooks({});
    ui::LoadingController::instance().dismiss();
    retrieval.reset();
    stores.reset();
    book.reset();
    BrokerSimFixture::TearDown();
  }

  void signIn(const QString& mobileNo, int accounts) {
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(mobileNo, sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] { return providers::AccountManager::shared().accountList().size() == accounts; }));
  }

  // The application's navigator on an empty first page.
  void start() {
    navigatorWidget = std::make_unique<navigator::Navigator>(&controller::globalNavigatorKey());
    controller::AppController::init({}, {}, list->main->home, list, controller::globalNavigatorKey());
    navigatorWidget->setRouteFactory(controller::AppController::instance()->generator());
    (void)navigatorWidget->push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
        navigator::TransitionType::none));
    navigatorWidget->resize(418, 787);
    navigatorWidget->show();
    qorvi::test::drainEvents();
  }
  std::shared_ptr<qorvi::test::Outcome<QVariant>> open(const QString& path, QVariantMap arguments = {}) {
    return qorvi::test::start(controller::AppController::instance()->push(path, controller::RouteArguments(arguments)));
  }
  template <class W>
  W* shown() {
    W* found = nullptr;
    qorvi::test::waitUntil([&] {
      for (W* w : navigatorWidget->findChildren<W*>()) {
        if (w->isVisible()) found = w;
      }
      return found != nullptr;
    });
    return found;
  }
  template <class W>
  [[nodiscard]] bool noneShown() {
    for (W* w : navigatorWidget->findChildren<W*>()) {
      if (w->isVisible()) return false;
    }
    return true;
  }

  QTemporaryDir dir;
  QWidget context;
  QStringList statuses;
  QStringList confirms;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> book;
  std::unique_ptr<sim::AccountRetrievalRoutes> retrieval;
  std::shared_ptr<config::ModuleList> list = std::make_shared<config::ModuleList>();
  std::unique_ptr<navigator::Navigator> navigatorWidget;
};

}  // namespace qorvi::module::user_account::test
