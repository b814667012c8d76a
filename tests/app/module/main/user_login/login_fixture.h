// The login view model over the simulated broker's user book, the real
// request layer and UserManager, a private secure store and preference file,
// and a fake clock for the poll, the floors and the count-down.
#pragma once

#include "../../utils/broker_sim_fixture.h"
#include "app/module/main/pages/user_login/login_view_model.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "clock/fake_clock.h"
#include "session_test_support.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <chrono>
#include <memory>

namespace qorvi::module::main::test {

using namespace std::chrono_literals;

inline const QString kMobile = QStringLiteral("86-13800138000");

class LoginFixture : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    book = std::make_unique<sim::UserBook>(*sim);
    book->addUser(kMobile, QStringLiteral("u1"), 1001, {});
  }
  void TearDown() override {
    model.reset();
    QCoreApplication::processEvents();
    stores.reset();
    book.reset();
    BrokerSimFixture::TearDown();
  }

  // A started view model whose success path only closes the login page.
  LoginViewModel& start() {
    model = std::make_shared<LoginViewModel>(&clock);
    model->services().signedIn = [this] {
      ++signedIns;
      providers::UserManager::shared().closeLoginPage();
    };
    model->services().errorToast = [this](const QString& text) { errorToasts << text; };
    model->start();
    return *model;
  }
  // One poll tick, then the loop until the query count reaches `hits`.
  bool tick(int hits) {
    clock.advance(1s);
    return qorvi::test::waitUntil([&] { return sim->hits(QStringLiteral("/user/login/qr/statusQry")) >= hits; });
  }
  bool settled(const std::function<bool()>& done) { return qorvi::test::waitUntil(done); }
  [[nodiscard]] int qrFetches() const { return sim->hits(QStringLiteral("/user/login/qr/content")); }
  [[nodiscard]] int polls() const { return sim->hits(QStringLiteral("/user/login/qr/statusQry")); }
  [[nodiscard]] QStringList storedKeys() {
    providers::test::SessionStores::settle();
    return stores->secrets->entries().keys();
  }

  clock::FakeClock clock;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> book;
  std::shared_ptr<LoginViewModel> model;
  int signedIns = 0;
  QStringList errorToasts;
};

}  // namespace qorvi::module::main::test
