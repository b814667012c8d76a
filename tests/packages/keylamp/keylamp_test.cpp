// App's caps-lock client against an engine with and without the native plug-in.
#include "keylamp/keylamp.h"
#include "keylamp_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"
#include "support/test_support.h"

#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;

struct Engine {
  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
};

keylamp::CapsLockResult ask(host::BinaryMessenger& messenger) {
  keylamp::MethodChannelKeylamp platform(messenger);
  return QCoro::waitFor(platform.getCapsLockStatus());
}

void setCaps(bool on) {
  if (KeylampPlugin::capsLockOn() != on) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Caps_Lock")});
  }
  ASSERT_TRUE(test::waitUntil([&] { return KeylampPlugin::capsLockOn() == on; }, 5000));
}

TEST(Keylamp, ReadsTheStateInEveryEngine) {
  Engine main;
  Engine sub;
  for (Engine* e : {&main, &sub}) {
    KeylampPlugin::registerWithRegistrar(e->registry.registrarForPlugin(QStringLiteral("KeylampPlugin")));
  }
  setCaps(true);
  for (Engine* e : {&main, &sub}) {
    auto on = ask(e->app);
    ASSERT_TRUE(on.ok());
    EXPECT_EQ(on.value, std::optional<bool>(true));
  }
  setCaps(false);
  EXPECT_EQ(ask(main.app).value, std::optional<bool>(false));
}

TEST(Keylamp, MissingPluginFailsWithTheChannelsError) {
  Engine engine;
  auto answer = ask(engine.app);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error->code, QStringLiteral("not_implemented"));
}

TEST(Keylamp, AnswerOfNothingIsNone) {
  Engine engine;
  host::MethodChannel native(engine.host.pluginSide(), QStringLiteral("keylamp"));
  native.setMethodCallHandler([](const host::MethodCall&, const host::MethodResult& r) { r.success(nullptr); });
  auto answer = ask(engine.app);
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(answer.value, std::optional<std::optional<bool>>(std::optional<bool>()));
}

TEST(Keylamp, ClientUsesTheProcessInstance) {
  Engine engine;
  host::MethodChannel native(engine.host.pluginSide(), QStringLiteral("keylamp"));
  native.setMethodCallHandler([](const host::MethodCall&, const host::MethodResult& r) { r.success(true); });
  keylamp::KeylampPlatform::setInstance(std::make_unique<keylamp::MethodChannelKeylamp>(engine.app));
  auto answer = QCoro::waitFor(keylamp::Keylamp().getCapsLockStatus());
  keylamp::KeylampPlatform::setInstance(nullptr);
  EXPECT_EQ(answer.value, std::optional<bool>(true));
}

}  // namespace
