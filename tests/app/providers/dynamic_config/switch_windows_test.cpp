// The switch and contact-us managers across windows: the main window runs in
// this process over the launcher's multi-window plug-in and owns the library;
// the sub-window is a real `qorvi multi_window` child whose managers hold no
// processor and follow the main window's shares.
#include "app/core/window/main_engine_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"
#include "app/providers/dynamic_config/config_new/default_configs.h"
#include "app/config/deployment_settings.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/markdown_processor.h"
#include "dynamic_config/switch_processor.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::window::wtest::await;
namespace dc = qorvi::dynamic_config;

constexpr int kStartTimeoutMs = 60000;

Json record(const char* code, const char* content) {
  return Json{{"configCode", code}, {"platform", 4}, {"defaultConfigContent", content}};
}

TEST(SwitchWindows, AFullSetTurningTheCaptchaSwitchOnReachesASubWindow) {
  qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));

  // The main window: the library with its items on their defaults (no cache).
  dc::DynamicConfigManager& library = dc::DynamicConfigManager::shared();
  for (const char* code : {"pcCaptchaSwitch", "usTradeAfterTimeSwitch"}) {
    library.registerProcessors(QString::fromLatin1(code), std::make_shared<dc::SwitchProcessor>(
                                                              QString::fromLatin1(code), providers::defaultSwitchConfig()));
  }
  library.registerProcessors(QStringLiteral("pcContactUsInfo"),
                             std::make_shared<dc::MarkDownProcessor>(
                                 QStringLiteral("pcContactUsInfo"),
                                 providers::defaultContactUsInfo(config::DeploymentSettings::defaults())));
  library.init(dc::DynamicSettings{}, {}, nullptr);
  (void)providers::ContactUsInfoManager::shared();
  (void)providers::CaptchaSwitchManager::shared();
  (void)providers::CommonSwitchManager::usTradeAfterTimeSwitch();

  WindowManager& manager = WindowManager::instance();
  const qint64 window = await(manager.createWindow(Json{{"type", "dynconf_probe"}}, WindowOptions{}));
  ASSERT_TRUE(test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));
  const auto state = [&] {
    return await(manager.invokeMethod(WMethod{QStringLiteral("state"), QStringLiteral("dynconfProbe"), nullptr}, window));
  };
  // A fresh start without network: both switches off, the built-in contact text.
  ASSERT_TRUE(test::waitUntil([&] { return state()["captcha"] == false; }));
  EXPECT_EQ(state()["usTrade"], false);
  EXPECT_EQ(state()["contactTitle"], "联系我们");

  ASSERT_TRUE(library.processConfig(Json{{"pcCaptchaSwitch", record("pcCaptchaSwitch", R"({"status":"1"})")},
                                         {"usTradeAfterTimeSwitch", record("usTradeAfterTimeSwitch", R"({"status":0})")}}));
  EXPECT_TRUE(providers::CaptchaSwitchManager::shared().isOn());
  EXPECT_TRUE(test::waitUntil([&] { return state()["captcha"] == true; }));
  EXPECT_EQ(state()["usTrade"], false);

  await(WindowManager::closeAllSubWindow());
}

}  // namespace
