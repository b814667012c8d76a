// The message centre's shared state across windows: the main window runs in
// this process over the launcher's multi-window plug-in; the sub-window is a
// real `qorvi multi_window` child whose copy follows the main window's shares
// and holds a digest of the session, never the session.
#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/window/main_engine_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using providers::MessageCenterViewModel;
using providers::MsgCategory;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;
const QString kSession = QStringLiteral("user-session-secret-1");

TEST(MessageCenterWindows, TheSharedStateReachesASubWindowWithADigestOfTheSession) {
  qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
  // The push channel dials a local port nobody answers: credentials are set,
  // nothing is delivered.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  core::MqttChannel::setEndpointSource([port] { return core::MqttChannel::Endpoint{QStringLiteral("127.0.0.1"), port}; });

  auto& users = providers::UserManager::shared();
  users.setUser(providers::User{.uid = QStringLiteral("u-1001"),
                                .username = QStringLiteral("amy"),
                                .userId = 1001,
                                .mobileNo = QStringLiteral("+852-91234567")});
  users.updateSession(kSession, QStringLiteral("open-1"), QStringLiteral("key"));
  MessageCenterViewModel& model = MessageCenterViewModel::shared();
  async::blockingWait(model.updateUserInfo());
  ASSERT_EQ(model.preUserSession(), MessageCenterViewModel::sessionDigest(kSession));
  model.setCurrentCategory(MsgCategory::orderMsg);

  WindowManager& manager = WindowManager::instance();
  const qint64 window = await(manager.createWindow(Json{{"type", "msgcenter_probe"}}, WindowOptions{}));
  ASSERT_TRUE(test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));
  const auto state = [&] {
    return await(manager.invokeMethod(WMethod{QStringLiteral("state"), QStringLiteral("msgcenterProbe"), nullptr}, window));
  };
  ASSERT_TRUE(test::waitUntil([&] { return state()["category"] == static_cast<int>(MsgCategory::orderMsg); }));
  const Json pulled = state();
  EXPECT_EQ(pulled["preUserSession"], MessageCenterViewModel::sessionDigest(kSession)->toStdString());
  EXPECT_NE(pulled["preUserSession"], kSession.toStdString());
  EXPECT_FALSE(QString::fromStdString(pulled.dump()).contains(kSession));
  EXPECT_EQ(pulled["systemTime"], model.category(MsgCategory::systemMsg).time.toStdString());

  // A later change in the main window follows.
  model.setCurrentCategory(MsgCategory::accountMsg);
  EXPECT_TRUE(test::waitUntil([&] { return state()["category"] == static_cast<int>(MsgCategory::accountMsg); }));

  await(WindowManager::closeAllSubWindow());
  users.cleanSession();
  core::MessageService::instance().resetForTesting();
  core::MqttChannel::discard();
  core::MqttChannel::setEndpointSource({});
}

}  // namespace
