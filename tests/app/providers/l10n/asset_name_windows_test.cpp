// The security names across real windows: the main window runs in this
// process as the entry starts it, against the simulated broker; the
// sub-window is a real `qorvi multi_window` child whose root pulls the main
// window's names. A window opened after the names changed sees what the main
// window sees, grey-release names and deletions included, and later changes
// reach it while it is open.
#include "app/root/window/app_root.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "simulator/i18n_config_book.h"
#include "support/main_window_app.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

Json entry(const char* code, const char* hans, const char* hant, const char* us) {
  return Json{{"code", code}, {"hans", hans}, {"hant", hant}, {"type", "1"}, {"us", us}};
}

const Json kCodes{"00700.hk", "09988.hk", "03056.hk", "aapl.us"};
const Json kLocales{"zh_CN", "zh_HK", "en_US"};

// What the main window's names give for every code and locale above.
Json mainWindowNames() {
  l10n::AssetNameProvider* names = mainWindowAssetNameProvider();
  Json answer = Json::object();
  for (const Json& code : kCodes) {
    for (const Json& locale : kLocales) {
      const std::optional<QString> name = names->displayName(json::qstr(code), json::qstr(locale));
      answer[code.get<std::string>() + "|" + locale.get<std::string>()] = name ? json::str(*name) : Json();
    }
  }
  return answer;
}

// Serves `changes` and has the main window's store fetch them once.
void changeNames(const Json& changes) {
  MainWindowApp::sim().i18nConfig().setChanges(changes);
  (void)await(mainWindowAssetNameProvider()->manager().fetchAndHandleData());
  MainWindowApp::sim().i18nConfig().clearChanges();
}

TEST(AssetNameWindows, ASubWindowOpenedAfterAChangeSeesTheMainWindowsNames) {
  QString error;
  ASSERT_TRUE(MainWindowApp::start(test::builtFile(QStringLiteral(QORVI_BINARY)),
                                   test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)), &error))
      << error.toStdString();
  const Json before = mainWindowNames();
  ASSERT_FALSE(before["03056.hk|zh_HK"].is_null()) << "a pre-loaded name to delete";

  // A release renames one security and deletes another; a grey release then
  // names a third for this user only (the temporary layer).
  changeNames(Json{{"timestamp", 1736325679999},
                   {"update", {{"00700.hk", entry("00700.hk", "腾讯控股新", "騰訊控股新", "TENCENT NEW")}}},
                   {"delete", Json::array({"03056.HK"})}});
  changeNames(Json{{"grayUser", true},
                   {"timestamp", 1736325680000},
                   {"update", {{"09988.hk", entry("09988.hk", "阿里巴巴灰", "阿里巴巴灰", "ALIBABA GREY")}}},
                   {"delete", Json::array()}});
  const Json changed = mainWindowNames();
  ASSERT_EQ(changed["00700.hk|zh_HK"], "騰訊控股新") << changed.dump();
  ASSERT_EQ(changed["09988.hk|en_US"], "ALIBABA GREY") << changed.dump();
  ASSERT_TRUE(changed["03056.hk|zh_HK"].is_null()) << changed.dump();

  WindowManager& manager = WindowManager::instance();
  const qint64 window = await(manager.createWindow(Json{{"type", "startup_probe"}}, window::WindowOptions{}));
  ASSERT_TRUE(waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));
  const auto childNames = [&] {
    return await(manager.invokeMethod(
        window::WMethod{QStringLiteral("assetNames"), QStringLiteral("startup_probe"),
                        Json{{"codes", kCodes}, {"locales", kLocales}}},
        window));
  };
  // The pull at the child's start is not awaited there: wait for it.
  EXPECT_TRUE(waitUntil([&] { return childNames() == changed; }, kStartTimeoutMs))
      << "child: " << childNames().dump() << "\nmain: " << changed.dump();

  // A change while the window is open reaches it too.
  changeNames(Json{{"timestamp", 1736325681000},
                   {"update", {{"aapl.us", entry("aapl.us", "苹果新", "蘋果新", "APPLE NEW")}}},
                   {"delete", Json::array()}});
  const Json later = mainWindowNames();
  ASSERT_EQ(later["aapl.us|zh_CN"], "苹果新") << later.dump();
  EXPECT_TRUE(waitUntil([&] { return childNames() == later; }, kStartTimeoutMs))
      << "child: " << childNames().dump() << "\nmain: " << later.dump();

  EXPECT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace
