// What a real sub-window's start-up builds (this test runs under Xvfb): the
// hot-key scope around its page, loaded from the main window's saved list and
// answering real key presses, the group "common" hot-key methods another
// window sends, and the security names at its root. The main window runs in
// this process; the sub-window is a `qorvi multi_window` child running the
// scripted "startup_probe" window.
#include "app/core/window/main_engine_fixture.h"
#include "app/core/window/main_window_method_group.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

// The user's saved list as the main window's cache holds it: "refreshMarket"
// moved from alt+R to alt+G.
const char* const kSaved = R"([{"id":"refreshMarket","scope":"inAPP","keyCode":"keyG","modifiers":["alt"]}])";

class SubWindowStartupTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // The children keep their files away from the user's.
    qputenv("HOME", home->path().toUtf8());
    qputenv("XDG_DATA_HOME", home->file(QStringLiteral("data")).toUtf8());
    qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
    MainWindowMethodGroup::registerMethod(QStringLiteral("getValueFromUserCache"),
                                          [](qint64, Json data) -> QCoro::Task<Json> {
                                            co_return data.value("key", "") == "hotKeys" ? Json(kSaved) : Json("");
                                          });
  }

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    WindowManager& manager = WindowManager::instance();
    window = await(manager.createWindow(Json{{"type", "startup_probe"}}, WindowOptions{}));
    ASSERT_TRUE(test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs))
        << "the sub-window did not announce itself";
  }

  void TearDown() override {
    await(WindowManager::closeAllSubWindow());
    EXPECT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); },
                                kStartTimeoutMs));
  }

  Json call(const QString& group, const QString& name, Json data = nullptr) {
    return await(WindowManager::instance().invokeMethod(WMethod{name, group, std::move(data)}, window));
  }
  Json probe(const QString& name, Json data = nullptr) {
    return call(QStringLiteral("startup_probe"), name, std::move(data));
  }
  Json common(const QString& name, Json data = nullptr) {
    return call(QStringLiteral("common"), name, std::move(data));
  }

  // The key-code name the sub-window's registry binds `id` to; "" for none.
  std::string keyOf(const char* id) {
    const Json hotKey = probe("hotKey", id);
    return hotKey.is_object() ? hotKey.value("keyCode", "") : std::string();
  }
  // Waits until the sub-window's registry binds `id` to `keyCode`.
  bool boundTo(const char* id, const char* keyCode) {
    return test::waitUntil([&] { return keyOf(id) == keyCode; }, kStartTimeoutMs);
  }

  // Focuses the sub-window, presses `keys` and then the sentinel (ctrl+4,
  // "fullScreenStock"); answers what fired before the sentinel.
  QStringList pressThenSentinel(const QString& keys) {
    const Json focused = probe("focus");
    const QString winId = QString::number(focused.value("winId", qint64(0)));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), winId});
    const qsizetype before = probe("pressed").size();
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys, QStringLiteral("ctrl+4")}) != 0) {
      return {QStringLiteral("<xdotool failed>")};
    }
    Json pressed;
    const bool heard = test::waitUntil(
        [&] {
          pressed = probe("pressed");
          return !pressed.empty() && pressed.back() == "fullScreenStock" &&
                 static_cast<qsizetype>(pressed.size()) > before;
        },
        10000);
    if (!heard) {
      return {QStringLiteral("<no sentinel>")};
    }
    QStringList fired;
    for (std::size_t i = static_cast<std::size_t>(before); i + 1 < pressed.size(); ++i) {
      fired << json::qstr(pressed[i]);
    }
    return fired;
  }

  static inline test::TempDir* home = new test::TempDir();  // lives as long as the process
  qint64 window = 0;
};

TEST_F(SubWindowStartupTest, HotKeysLoadThroughTheMainWindowAndFollowItsMethods) {
  // The defaults, with the main window's saved binding in place of one.
  ASSERT_TRUE(boundTo("toNextTab", "arrowDown")) << probe("hotKey", "toNextTab").dump();
  ASSERT_TRUE(boundTo("refreshMarket", "keyG")) << probe("hotKey", "refreshMarket").dump();
  EXPECT_EQ(probe("hotKey", "showOrHide"), Json()) << "the main window holds the system-wide key";

  EXPECT_EQ(pressThenSentinel(QStringLiteral("alt+Down")), QStringList{QStringLiteral("toNextTab")});
  EXPECT_EQ(pressThenSentinel(QStringLiteral("alt+g")), QStringList{QStringLiteral("refreshMarket")});
  EXPECT_EQ(pressThenSentinel(QStringLiteral("alt+r")), QStringList());

  // Another window rebinds "toNextTab"; the old combination goes quiet.
  const Json moved{{"id", "toNextTab"}, {"scope", "inAPP"}, {"keyCode", "keyK"}, {"modifiers", {"control"}}};
  EXPECT_EQ(common(QStringLiteral("register_hotkey"), moved), (Json{{"isSuccess", true}}));
  EXPECT_EQ(pressThenSentinel(QStringLiteral("ctrl+k")), QStringList{QStringLiteral("toNextTab")});
  EXPECT_EQ(pressThenSentinel(QStringLiteral("alt+Down")), QStringList());

  // A combination another id holds is refused and changes nothing.
  const Json clash{{"id", "toPreTab"}, {"scope", "inAPP"}, {"keyCode", "keyK"}, {"modifiers", {"control"}}};
  const Json refused = common(QStringLiteral("register_hotkey"), clash);
  EXPECT_EQ(refused.value("isSuccess", true), false);
  EXPECT_EQ(refused.value("type", ""), "repeat");
  EXPECT_EQ(keyOf("toPreTab"), "arrowUp");

  // One id back to its default, then every id.
  EXPECT_EQ(common(QStringLiteral("register_default"), "toNextTab"), (Json{{"isSuccess", true}}));
  EXPECT_EQ(pressThenSentinel(QStringLiteral("alt+Down")), QStringList{QStringLiteral("toNextTab")});
  EXPECT_EQ(common(QStringLiteral("reset_hotkeys")), true);
  EXPECT_EQ(keyOf("refreshMarket"), "keyR");
  EXPECT_EQ(pressThenSentinel(QStringLiteral("alt+r")), QStringList{QStringLiteral("refreshMarket")});
}

TEST_F(SubWindowStartupTest, TheRootOffersTheSecurityNamesMirroredFromTheMainWindow) {
  EXPECT_EQ(probe("providers"), (Json{{"assetNames", true}, {"assetNamesShared", true}}));
}

}  // namespace
