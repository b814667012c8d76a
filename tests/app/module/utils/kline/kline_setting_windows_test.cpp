// The stored chart settings across real windows: the main window runs in
// this process as the entry starts it; the sub-window is a real
// `qorvi multi_window` child. A choice written there reaches the main
// window's settings stream through the shared preferences file, and the
// child starts from what the main window stored.
#include "app/core/profile/kline_setting_preference.h"
#include "support/main_window_app.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

TEST(KLineSettingWindows, AChoiceInASubWindowReachesTheMainWindowsStream) {
  QString error;
  ASSERT_TRUE(MainWindowApp::start(test::builtFile(QStringLiteral(QORVI_BINARY)),
                                   test::builtFile(QStringLiteral(QORVI_KLINE_PROBE_LIBRARY)), &error))
      << error.toStdString();
  KLineSettingPreference* mainHandle = KLineSettingPreference::shared();
  ASSERT_NE(mainHandle, nullptr) << "the main window's start-up attaches the chart settings";
  ASSERT_TRUE(mainHandle->setValue(mainHandle->value().copyWith({.kLineType = KLineType::minute30})));
  std::vector<KLineSettingModel> seen;
  auto sub = mainHandle->stream().listen([&](const KLineSettingModel& m) { seen.push_back(m); });

  WindowManager& manager = WindowManager::instance();
  const qint64 window = await(manager.createWindow(Json{{"type", "kline_setting_probe"}}, window::WindowOptions{}));
  ASSERT_TRUE(waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));
  const auto call = [&](const char* method, Json data) {
    return await(manager.invokeMethod(
        window::WMethod{QString::fromLatin1(method), QStringLiteral("kline_setting_probe"), std::move(data)}, window));
  };
  EXPECT_EQ(call("value", Json::object())["kLineType"], "minute30");

  EXPECT_EQ(call("write", Json{{"kLineType", "weekKLine"}})["written"], true);
  ASSERT_TRUE(waitUntil([&] { return !seen.empty() && seen.back().kLineType == KLineType::weekKLine; }, 15000));
  EXPECT_EQ(mainHandle->value().kLineType, KLineType::weekKLine);

  EXPECT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace
