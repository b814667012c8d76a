// The caps-lock plug-in against a real X server (this test runs under Xvfb).
#include "keylamp_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using qorvi::host::MethodReply;

// One engine with the plug-in registered, called the way App calls it.
struct Engine {
  QWidget view;
  qorvi::host::HostMessenger host{&view};
  qorvi::host::PluginRegistry registry{host.pluginSide(), &view};
  qorvi::host::EngineMessenger app{host.abi()};
  qorvi::host::MethodChannel channel{app, QStringLiteral("keylamp")};

  Engine() { KeylampPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("KeylampPlugin"))); }

  MethodReply ask(const QString& method, qorvi::host::json args = nullptr) {
    return QCoro::waitFor(channel.invoke(method, std::move(args)));
  }
};

void xdotool(const QStringList& args) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

class KeylampPluginTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    setCaps(false);
  }
  void TearDown() override { setCaps(false); }

  // Toggles Caps Lock until the X server reports `on`.
  void setCaps(bool on) {
    if (KeylampPlugin::capsLockOn() != on) {
      xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    }
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return KeylampPlugin::capsLockOn() == on; }, 5000));
  }
};

TEST_F(KeylampPluginTest, AnswersTheCurrentStateWithoutArguments) {
  Engine engine;
  EXPECT_EQ(engine.ask(QStringLiteral("getCapsLockStatus")).value, false);
  setCaps(true);
  MethodReply on = engine.ask(QStringLiteral("getCapsLockStatus"));
  ASSERT_TRUE(on.isSuccess());
  EXPECT_EQ(on.value, true);
  // Two calls in a row with no key change agree; arguments are ignored.
  EXPECT_EQ(engine.ask(QStringLiteral("getCapsLockStatus"), {{"ignored", 1}}).value, true);
  setCaps(false);
  EXPECT_EQ(engine.ask(QStringLiteral("getCapsLockStatus")).value, false);
}

TEST_F(KeylampPluginTest, OtherModifiersDoNotMatter) {
  Engine engine;
  setCaps(true);
  xdotool({QStringLiteral("keydown"), QStringLiteral("shift"), QStringLiteral("ctrl"), QStringLiteral("alt")});
  EXPECT_EQ(engine.ask(QStringLiteral("getCapsLockStatus")).value, true);
  xdotool({QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("ctrl"), QStringLiteral("alt")});
}

TEST_F(KeylampPluginTest, EveryEngineSeesTheSameState) {
  Engine main;
  Engine sub;
  setCaps(true);
  EXPECT_EQ(main.ask(QStringLiteral("getCapsLockStatus")).value, true);
  EXPECT_EQ(sub.ask(QStringLiteral("getCapsLockStatus")).value, true);
}

TEST_F(KeylampPluginTest, OtherMethodNamesAreNotImplemented) {
  Engine engine;
  for (const char* name : {"getcapslockstatus", "GetCapsLockStatus", "getCapsLockStatus ", "", "getCapsLock"}) {
    EXPECT_EQ(engine.ask(QString::fromLatin1(name)).kind, MethodReply::Kind::NotImplemented) << name;
  }
}

}  // namespace
