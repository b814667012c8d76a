// The main window's group "setting" carrying out a nickname change against
// the simulated broker's user book: sent as typed (the empty text too), a
// refusal answering false and keeping the name.
#include "../../utils/broker_sim_fixture.h"
#include "../../../providers/session_test_support.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_method_group.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using sim::HttpReply;
using sim::UserBook;

const QString kMobile = QStringLiteral("86-13800000001");

class SettingGroupSimTest : public qorvi::module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    book = std::make_unique<UserBook>(*sim);
    book->addUser(kMobile, QStringLiteral("u1"), 1001, {"A1"});
    const auto result = async::blockingWait(providers::UserManager::shared().login(kMobile, UserBook::kSmsCode, 1));
    ASSERT_TRUE(result.isSuccess());
  }
  void TearDown() override {
    providers::UserManager::setHooks({});
    stores.reset();
    book.reset();
    BrokerSimFixture::TearDown();
  }

  bool changeNickname(const QString& nickname) {
    SettingMethodGroup group;
    const Json answer =
        async::blockingWait(group.onCall(0, SettingMethods::kChangeNickname, Json(nickname.toStdString())));
    return answer.is_boolean() && answer.get<bool>();
  }
  [[nodiscard]] QString sentName() const {
    const auto sent = sim->requests(QStringLiteral("/user/updateUserInfo/v1"));
    if (sent.isEmpty()) return QStringLiteral("<none>");
    const Json body = sent.back().json().value_or(Json::object());
    return body.contains("username") && body["username"].is_string()
               ? QString::fromStdString(body["username"].get<std::string>())
               : QStringLiteral("<absent>");
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<UserBook> book;
};

TEST_F(SettingGroupSimTest, NicknameChangesAreSentAsTypedAndARefusalKeepsTheName) {
  EXPECT_TRUE(changeNickname(QStringLiteral("Bea")));
  EXPECT_EQ(sentName(), QStringLiteral("Bea"));
  EXPECT_EQ(providers::UserManager::shared().user()->username, QStringLiteral("Bea"));

  // The empty text is the server's to judge: it is sent.
  (void)changeNickname(QString());
  EXPECT_EQ(sentName(), QString());

  sim->enqueue(QStringLiteral("/user/updateUserInfo/v1"), HttpReply::failure(QStringLiteral("10001"), QString()));
  EXPECT_FALSE(changeNickname(QStringLiteral("Cat")));
  EXPECT_EQ(providers::UserManager::shared().user()->username, QStringLiteral("Bea"));
}

TEST_F(SettingGroupSimTest, LogoutEndsTheSessionAtTheServerAndHere) {
  SettingMethodGroup group;
  const Json answer = async::blockingWait(group.onCall(0, SettingMethods::kLogout, Json(nullptr)));
  EXPECT_EQ(sim->hits(QStringLiteral("/user/logout/v1")), 1);
  EXPECT_TRUE(answer.is_boolean());
  EXPECT_FALSE(providers::UserManager::shared().isLogin());
}

}  // namespace
}  // namespace qorvi::module::main
