// The upgrade offer across real windows on an X server (this test runs under
// Xvfb): the main window starts as the entry starts it, inside the test
// process, with the simulated broker as its backend; the settings window is a
// real `qorvi multi_window` child whose about page asks the main window for a
// check. Clicks are real presses through xdotool; whether a window is still
// on the screen is asked of the X server (xwininfo), not of Qt.
#include "app/root/window/app_main.h"
#include "app/config/deployment_settings.h"
#include "app/core/cache/global_cache.h"
#include "app/core/engine_host.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/main/upgrade/upgrade_page.h"
#include "app/module/main/upgrade/upgrade_window.h"
#include "app/widgets/dialog/show_dialog.h"
#include "launcher/engine_view.h"
#include "launcher/plugins/connectivity_plugin.h"
#include "launcher/plugins/hot_keys_plugin.h"
#include "main_engine_fixture.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/simulator.h"
#include "simulator/upgrade_routes.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using test::haveXdotool;
using test::xdotool;
using test::haveXwininfo;
using upgrade::AppUpgrade;
using upgrade::UpgradeDialog;
using window::WindowManager;
using window::wtest::await;

constexpr int kX11StartTimeoutMs = 60000;



// What the X server says of a window: its map state ("IsViewable",
// "IsUnMapped", "IsUnviewable") and its size.
struct XWindowState {
  std::string mapState;
  QSize size;
};

XWindowState xWindowState(qint64 id) {
  QProcess info;
  info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
  if (!info.waitForFinished(10000) || info.exitCode() != 0) return {"<no window>", {}};
  XWindowState state;
  int width = 0;
  int height = 0;
  for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split(u'\n')) {
    const QString l = line.trimmed();
    if (l.startsWith(QLatin1String("Map State:"))) state.mapState = l.mid(10).trimmed().toStdString();
    if (l.startsWith(QLatin1String("Width:"))) width = l.mid(6).trimmed().toInt();
    if (l.startsWith(QLatin1String("Height:"))) height = l.mid(7).trimmed().toInt();
  }
  state.size = QSize(width, height);
  return state;
}

// The visible X windows, as the desktop's tools list them (any class).
QList<qint64> visibleWindows() {
  QProcess search;
  search.start(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral(".")});
  QList<qint64> ids;
  if (!search.waitForFinished(10000)) return ids;
  for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
    if (!line.trimmed().isEmpty()) ids << line.trimmed().toLongLong();
  }
  return ids;
}

// Counts the mouse releases that reach the widgets of one window, so a test
// knows when the server's clicks have been handled.
class ReleaseCounter final : public QObject {
public:
  explicit ReleaseCounter(QWidget* window) : _window(window) { qApp->installEventFilter(this); }
  ~ReleaseCounter() override { qApp->removeEventFilter(this); }
  [[nodiscard]] int count() const { return _count; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Counted once, where the window takes it from the server.
    if (event->type() == QEvent::MouseButtonRelease && watched == _window->windowHandle()) ++_count;
    return false;
  }

private:
  QWidget* _window;
  int _count = 0;
};

class UpgradeX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !haveXdotool() || !haveXwininfo()) return;
    QString error;
    const bool started = test::MainWindowApp::start(
        test::builtFile(QStringLiteral(QORVI_BINARY)), test::builtFile(QStringLiteral(QORVI_UPGRADE_PROBE_LIBRARY)),
        &error, [](host::PluginRegistry& plugins) {
          launcher::HotKeysPlugin::registerWithRegistrar(plugins.registrarForPlugin(QStringLiteral("HotKeysPlugin")));
          launcher::ConnectivityPlugin::registerWithRegistrar(
              plugins.registrarForPlugin(QStringLiteral("ConnectivityPlugin")));
        });
    ASSERT_TRUE(started) << error.toStdString();
    view = &test::MainWindowApp::view();
    sim = &test::MainWindowApp::sim();
    // The automatic check of the first show, answered "no upgrade".
    ASSERT_TRUE(test::waitUntil([] { return AppUpgrade::instance().isDone(); }, 30000))
        << "the automatic check never completed; requests: " << checks()
        << (AppUpgrade::instance().canShowOffers() ? "" : "; the main window shows no offers");
    EXPECT_EQ(checks(), 1);
  }
  static void TearDownTestSuite() {
    if (view != nullptr) await(WindowManager::closeAllSubWindow());
  }

  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!haveXdotool() || !haveXwininfo()) GTEST_SKIP() << "needs xdotool and xwininfo";
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(AppUpgrade::instance().isDone());
  }
  void TearDown() override {
    if (view == nullptr) return;  // skipped
    // No dialog carries over to the next test.
    if (UpgradeDialog* dialog = forcedDialog()) ui::DialogContext::of(dialog).pop();
    EXPECT_TRUE(test::waitUntil([] { return !AppUpgrade::instance().forcedDialogOpen(); }));
  }

  static int checks() { return static_cast<int>(sim->requests(QString::fromLatin1(sim::kUpgradeCheckPath)).size()); }
  static qint64 mainWindowId() { return static_cast<qint64>(view->window()->winId()); }
  static UpgradeDialog* forcedDialog() {
    const QList<UpgradeDialog*> dialogs = view->findChildren<UpgradeDialog*>();
    return dialogs.isEmpty() ? nullptr : dialogs.front();
  }

  // Raises the window (no window manager here: the server stacks it) and
  // clicks at a point on the screen.
  static void clickIn(qint64 windowId, QPoint at) {
    ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), QString::number(windowId)}));
    // "--sync" waits for the pointer to move, so never for a move to where it already is.
    QStringList args{QStringLiteral("mousemove")};
    if (pointer() != at) args << QStringLiteral("--sync");
    args << QString::number(at.x()) << QString::number(at.y()) << QStringLiteral("click") << QStringLiteral("1");
    ASSERT_TRUE(xdotool(args));
  }
  static QPoint pointer() {
    QProcess where;
    where.start(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    if (!where.waitForFinished(10000)) return {-1, -1};
    QPoint at(-1, -1);
    for (const QByteArray& line : where.readAllStandardOutput().split('\n')) {
      if (line.startsWith("X=")) at.setX(line.mid(2).toInt());
      if (line.startsWith("Y=")) at.setY(line.mid(2).toInt());
    }
    return at;
  }
  static void clickOn(const QWidget* widget, QPoint local) {
    clickIn(static_cast<qint64>(widget->window()->winId()), widget->mapToGlobal(local));
  }

  // The settings window on its about page, opened from this window as the
  // title bar would; kept open across tests.
  void openAboutPage() {
    const QList<qint64> ids = WindowManager::instance().readySubWindowIds();
    if (ids.size() == 1 && probe(ids.front(), "versionCheck").contains("winId")) {
      settingsWindow = ids.front();
      return;
    }
    await(WindowManager::closeAllSubWindow());
    ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); }, 20000));
    await(module::main::SettingsWindow::show(6));
    ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; },
                                kX11StartTimeoutMs));
    settingsWindow = WindowManager::instance().readySubWindowIds().front();
    ASSERT_TRUE(test::waitUntil([this] { return probe(settingsWindow, "versionCheck").contains("winId"); },
                                kX11StartTimeoutMs))
        << "the about page never showed its version check";
  }
  // A real click on the about page's check; waits for the main window's request.
  void clickVersionCheck() {
    const int before = checks();
    const Json at = probe(settingsWindow, "versionCheck");
    ASSERT_TRUE(at.contains("winId")) << at.dump();
    ASSERT_EQ(at["checking"], false) << "a check still runs";
    clickIn(at["winId"].get<qint64>(), QPoint(at["x"].get<int>(), at["y"].get<int>()));
    ASSERT_TRUE(test::waitUntil([&] { return checks() == before + 1; }, 20000))
        << "the main window sent no check; requests: " << checks();
  }
  // The one sub-window that is not the settings window, once it has its page.
  qint64 waitForUpgradeWindow() {
    qint64 found = 0;
    const bool opened = test::waitUntil(
        [&] {
          for (const qint64 id : WindowManager::instance().readySubWindowIds()) {
            if (id != settingsWindow && probe(id).contains("title")) found = id;
          }
          return found != 0;
        },
        kX11StartTimeoutMs);
    EXPECT_TRUE(opened) << "no upgrade window opened";
    return found;
  }
  void waitUntilOnlySettingsOpen() {
    EXPECT_TRUE(test::waitUntil(
        [this] { return WindowManager::instance().readySubWindowIds() == QList<qint64>{settingsWindow}; }, 20000));
  }
  // A window that closes itself may be gone before it answers: nothing then.
  static Json probe(qint64 window, const char* action = "state") {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("upgrade_probe"), QStringLiteral("common"), Json{{"action", action}}}, window));
    } catch (const std::exception&) {
      return Json::object();
    }
  }

  static inline launcher::EngineView* view = nullptr;
  static inline sim::Simulator* sim = nullptr;
  qint64 settingsWindow = 0;
};

TEST_F(UpgradeX11Test, TheSettingsCheckAsksAgainAfterTheAutomaticOneAndShowsTheAnswer) {
  openAboutPage();

  // No upgrade: the small window with the latest-version texts.
  sim->upgrade().setOffer({{"upgrade", false}});
  clickVersionCheck();
  const qint64 latest = waitForUpgradeWindow();
  ASSERT_NE(latest, 0);
  Json page = probe(latest);
  EXPECT_EQ(page["title"], "当前已是最新版本") << page.dump();
  EXPECT_EQ(page["subtitle"], "宏川证券国际版 4.23.0 已是最新版本，请继续使用") << page.dump();
  EXPECT_EQ(page["right"], "知道了") << page.dump();
  EXPECT_EQ(page["height"], upgrade::UpgradeWindow::kLatestHeight);
  EXPECT_TRUE(test::waitUntil([this] { return probe(settingsWindow, "versionCheck")["checking"] == false; }))
      << "the check item stays busy";
  EXPECT_EQ(forcedDialog(), nullptr);
  (void)probe(latest, "right");  // "Know" closes this window
  waitUntilOnlySettingsOpen();

  // A weak offer: the tall window, the offer's texts.
  sim->upgrade().setOffer({{"upgrade", true}, {"versionNo", "1376"}, {"versionName", "4.24.0"}, {"upgradeWay", 2}});
  clickVersionCheck();
  const qint64 offered = waitForUpgradeWindow();
  ASSERT_NE(offered, 0);
  page = probe(offered);
  EXPECT_EQ(page["height"], upgrade::UpgradeWindow::kUpgradeHeight);
  EXPECT_NE(page["title"].get<std::string>().find("4.24.0"), std::string::npos) << page.dump();
  EXPECT_EQ(page["right"], "立即更新") << page.dump();
  // The check request carries this build's number.
  const auto sent = sim->requests(QString::fromLatin1(sim::kUpgradeCheckPath));
  const auto body = sent.back().json();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ((*body)["versionNo"], "1375");
  (void)probe(offered, "left");  // "Skip" closes it
  waitUntilOnlySettingsOpen();
  // and is kept by this window's global cache, the one the decision reads.
  EXPECT_TRUE(test::waitUntil([] {
    auto skipped = cache::GlobalCache::instance().getInt(QString::fromLatin1(upgrade::kLatestIgnoreVersionCode));
    return skipped.ok() && skipped.value() == 1376;
  })) << "the skip was not kept";
  // So the automatic decision is silent for that version from now on.
  upgrade::AppUpgradeModel weak;
  weak.upgrade = true;
  weak.versionNo = QStringLiteral("1376");
  weak.upgradeWay = upgrade::UpgradeType::weak;
  EXPECT_FALSE(AppUpgrade::instance().canUpgrade(false, weak));
}

TEST_F(UpgradeX11Test, AForcedLatestAnswerKnowClosesTheDialogAndTheMainWindowStays) {
  openAboutPage();
  const qint64 main = mainWindowId();
  const XWindowState before = xWindowState(main);
  ASSERT_EQ(before.mapState, "IsViewable");

  sim->upgrade().setOffer({{"upgrade", false}, {"upgradeWay", 0}});
  clickVersionCheck();
  ASSERT_TRUE(test::waitUntil([] { return forcedDialog() != nullptr && forcedDialog()->isVisible(); }, 20000))
      << "no forced dialog in the main window";
  QPointer<UpgradeDialog> dialog = forcedDialog();
  EXPECT_EQ(dialog->page()->content()->titleText(), QStringLiteral("当前已是最新版本"));
  // The settings window's check ends once the decision is taken, with the dialog still up.
  EXPECT_TRUE(test::waitUntil([this] { return probe(settingsWindow, "versionCheck")["checking"] == false; }));
  EXPECT_TRUE(AppUpgrade::instance().forcedDialogOpen());

  upgrade::BottomOperation* buttons = dialog->page()->content()->buttons();
  ASSERT_TRUE(buttons->leftButtonRect().isNull()) << "only \"Know\" without an upgrade";
  ASSERT_EQ(buttons->rightText(), QStringLiteral("知道了"));
  clickOn(buttons, buttons->rightButtonRect().center());
  ASSERT_TRUE(test::waitUntil([&] { return dialog.isNull() || !ui::DialogContext::of(dialog).isActive(); }, 10000))
      << "\"Know\" left the dialog up";
  EXPECT_TRUE(test::waitUntil([] { return !AppUpgrade::instance().forcedDialogOpen(); }));

  // The main window itself is still on the screen, at its size, and listed as
  // a visible window; the settings window is still there too.
  test::drainEvents();
  const XWindowState after = xWindowState(main);
  EXPECT_EQ(after.mapState, "IsViewable");
  EXPECT_EQ(after.size, before.size);
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(visibleWindows().contains(main));
  EXPECT_EQ(WindowManager::instance().readySubWindowIds(), QList<qint64>{settingsWindow});
  const Json check = probe(settingsWindow, "versionCheck");
  EXPECT_EQ(xWindowState(check["winId"].get<qint64>()).mapState, "IsViewable");
}

TEST_F(UpgradeX11Test, AForcedOfferIsAMainWindowDialogThatOutsideClicksAndSecondChecksLeaveAlone) {
  openAboutPage();
  QUrl package = sim->baseUrl(sim::Service::web);
  package.setPath(QString::fromLatin1(sim::kUpgradePackagePath));
  sim->upgrade().setOffer({{"upgrade", true},
                           {"versionNo", "1376"},
                           {"versionName", "4.24.0"},
                           {"upgradeWay", 0},
                           {"downloadUrl", package.toString().toStdString()}});
  clickVersionCheck();
  ASSERT_TRUE(test::waitUntil([] { return forcedDialog() != nullptr && forcedDialog()->isVisible(); }, 20000))
      << "no forced dialog in the main window";
  QPointer<UpgradeDialog> dialog = forcedDialog();

  // Part of the main window: no X window of its own, no sub-window opened.
  EXPECT_FALSE(dialog->isWindow());
  EXPECT_EQ(dialog->window(), view->window());
  EXPECT_EQ(dialog->size(), UpgradeDialog::kSize);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds(), QList<qint64>{settingsWindow});
  upgrade::BottomOperation* buttons = dialog->page()->content()->buttons();
  EXPECT_EQ(buttons->leftText(), QStringLiteral("退出应用"));

  // Real clicks on the main window beside the dialog, left and below.
  const QRect box(dialog->mapTo(view->window(), QPoint(0, 0)), dialog->size());
  const QRect inMain = view->window()->rect();
  ReleaseCounter releases(view->window());
  for (const QPoint outside : {QPoint(box.left() - 40, box.center().y()), QPoint(box.center().x(), box.bottom() + 40)}) {
    ASSERT_TRUE(inMain.contains(outside)) << "the main window is too small to click beside the dialog";
    clickOn(view->window(), outside);
  }
  ASSERT_TRUE(test::waitUntil([&] { return releases.count() >= 2; })) << "the clicks never reached the main window";
  test::drainEvents();
  ASSERT_FALSE(dialog.isNull()) << "a click outside closed the forced dialog";
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(xWindowState(mainWindowId()).mapState, "IsViewable");

  // A second forced answer, asked from the settings window: still one dialog.
  clickVersionCheck();
  EXPECT_TRUE(test::waitUntil([this] { return probe(settingsWindow, "versionCheck")["checking"] == false; }));
  test::drainEvents();
  EXPECT_EQ(view->findChildren<UpgradeDialog*>().size(), 1u);
  EXPECT_EQ(forcedDialog(), dialog.data());
}

}  // namespace
