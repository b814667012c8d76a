// The field's Caps Lock watch against a real X keyboard and the real plug-in
// (this test runs under Xvfb).
#include "app/widgets/text_field/focus_handle.h"
#include "app/widgets/text_field/general_text_form_field.h"

#include "keylamp/keylamp.h"
#include "keylamp_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

void xdotoolCapsLock() {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Caps_Lock")}), 0);
}

class CapsLockX11 : public testing::Test {
protected:
  QWidget window;
  host::HostMessenger host{&window};
  host::PluginRegistry registry{host.pluginSide(), &window};
  host::EngineMessenger app{host.abi()};

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    KeylampPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("KeylampPlugin")));
    keylamp::KeylampPlatform::setInstance(std::make_unique<keylamp::MethodChannelKeylamp>(app));
    setCaps(false);
  }
  void TearDown() override {
    setCaps(false);
    keylamp::KeylampPlatform::setInstance(nullptr);
  }

  static void setCaps(bool on) {
    if (KeylampPlugin::capsLockOn() != on) xdotoolCapsLock();
    ASSERT_TRUE(test::waitUntil([&] { return KeylampPlugin::capsLockOn() == on; }, 5000));
  }

  // Shows the field focused in the window.
  void showFocused(GeneralTextFormField* field) {
    auto* column = new QVBoxLayout(&window);
    column->addWidget(field);
    window.resize(300, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
    field->lineEdit()->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return field->lineEdit()->hasFocus(); }, 5000));
  }
};

TEST_F(CapsLockX11, TheLampGoingOnAndOffReachesTheOwner) {
  FocusHandle handle;
  std::vector<bool> told;
  auto* field = new GeneralTextFormField({.focusHandle = &handle, .onCapsLock = [&](bool on) { told.push_back(on); }});
  showFocused(field);
  xdotoolCapsLock();
  ASSERT_TRUE(test::waitUntil([&] { return !told.empty() && told.back(); }, 5000));
  // Press and release each ask; the last answer says on.
  QTest::qWait(200);
  EXPECT_TRUE(told.back());
  xdotoolCapsLock();
  ASSERT_TRUE(test::waitUntil([&] { return !told.empty() && !told.back(); }, 5000));
  QTest::qWait(200);
  EXPECT_FALSE(told.back());
}

TEST_F(CapsLockX11, WithoutAFocusHandleTheOwnerHearsNothing) {
  int told = 0;
  auto* field = new GeneralTextFormField({.onCapsLock = [&](bool) { ++told; }});
  showFocused(field);
  xdotoolCapsLock();
  ASSERT_TRUE(test::waitUntil([] { return KeylampPlugin::capsLockOn(); }, 5000));
  QTest::qWait(300);
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace qorvi::ui
