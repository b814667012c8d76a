// The workspace page in the real main window under Xvfb, driven with the
// X pointer and keyboard: the main window runs in this process as the entry
// starts it, signed in against the simulated broker. Dragging the first tab
// over the third swaps them; a right click on another tab only selects it,
// on the selected one it opens the tab menu whose "重命名" renames the tab
// ("  a  " is kept as "a", "   " is refused, both confirmed with "确定");
// "导入模板" opens the real open panel, where the path is typed and Enter
// imports the template; a drag outside a card search field's open panel
// closes it.
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/pages/custom_tab_item.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/pages/custom_top_bar.h"
#include "app/module/custom/pages/tab_manage_page.h"
#include "app/module/custom/template/custom_template_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "ccview/cc_card_manager.h"
#include "launcher/plugins/file_selector_plugin.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::custom::CustomTabItem;
using module::custom::CustomTopBar;
using providers::custom::CustomManager;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;

class WorkspaceX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QString error;
    started = MainWindowApp::start(
        test::builtFile(QStringLiteral(QORVI_BINARY)), test::builtFile(QStringLiteral(QORVI_WORKSPACE_PROBE_LIBRARY)),
        &error, [](host::PluginRegistry& plugins) {
          launcher::FileSelectorPlugin::registerWithRegistrar(plugins.registrarForPlugin(QStringLiteral("FileSelectorPlugin")));
        });
    if (!started) std::fprintf(stderr, "main window not started: %s\n", qPrintable(error));
    if (started) started = MainWindowApp::signIn();
    if (started) started = waitUntil([] { return CustomManager::shared().hasData(); }, MainWindowApp::kStartTimeoutMs);
    if (started) main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("custom"));
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
    QWidget* window = MainWindowApp::view().window();
    windowId = QString::number(window->winId());
    ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), windowId}));
    ASSERT_TRUE(focusWindow());
    // Without a window manager nobody hands Qt the activation that the X
    // focus alone does not carry; the keys go to the window with the focus.
    if (!waitUntil([&] { return QApplication::activeWindow() == window; }, 1000)) {
      window->activateWindow();
      QApplication::setActiveWindow(window);
    }
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window; }, 5000));
  }

  static CustomTopBar* topBar() { return MainWindowApp::view().findChild<CustomTopBar*>(); }
  static QList<qint64> storeTabs() {
    QList<qint64> ids;
    for (const auto& page : CustomManager::shared().data().tabList()) ids << page.id();
    return ids;
  }
  static CustomTabItem* item(qint64 tab) { return topBar() ? topBar()->strip()->itemOf(tab) : nullptr; }
  // A widget's point in the main window's coordinates.
  static QPoint inWindow(const QWidget* widget, QPointF local) {
    return widget->mapTo(widget->window(), local.toPoint());
  }
  bool moveTo(QPoint at) {
    const bool ok = xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId, QString::number(at.x()),
                             QString::number(at.y())});
    QThread::msleep(60);
    test::drainEvents();
    return ok;
  }
  bool click(QPoint at, int button = 1) {
    if (!moveTo(at)) return false;
    const bool ok = xdotool({QStringLiteral("click"), QString::number(button)});
    test::drainEvents();
    return ok;
  }
  bool keys(const QStringList& names) {
    const bool ok = xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
    test::drainEvents();
    return ok;
  }
  bool type(const QString& text) {
    const bool ok = xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    test::drainEvents();
    return ok;
  }
  static menu::DTMenuDialog* menu() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (auto* dialog : top->findChildren<menu::DTMenuDialog*>()) {
        if (dialog->isVisible()) return dialog;
      }
    }
    return nullptr;
  }
  // The name field of the open rename dialog.
  static QLineEdit* nameField() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (auto* box : top->findChildren<QWidget*>(QStringLiteral("templateName"))) {
        if (!box->isVisible()) continue;
        if (auto* edit = box->findChild<QLineEdit*>(); edit != nullptr && edit->isVisible()) return edit;
      }
    }
    return nullptr;
  }
  // Opens the selected tab's menu with a right click and picks "重命名";
  // says what went wrong, or nothing.
  std::string rename(qint64 tab, const QString& typed) {
    CustomTabItem* it = item(tab);
    if (it == nullptr) return "no tab";
    if (!click(inWindow(it, QPointF(it->width() / 3.0, it->height() / 2.0)), 3)) return "right click";
    if (!waitUntil([] { return menu() != nullptr; })) return "no menu";
    menu::DTMenuDialog* m = menu();
    if (m->config().items().size() != 5) return "menu of " + std::to_string(m->config().items().size());
    if (m->config().items()[2].title != QStringLiteral("重命名")) return "third entry " + m->config().items()[2].title.toStdString();
    const QPoint entry = inWindow(m, m->entryRect(2).center());
    if (!moveTo(entry)) return "hover";
    if (!click(entry)) return "click";
    if (!waitUntil([] { return nameField() != nullptr; })) return "no name field";
    QThread::msleep(200);
    test::drainEvents();
    QLineEdit* edit = nameField();
    if (!edit->hasFocus() && !click(inWindow(edit, QPointF(edit->width() / 2.0, edit->height() / 2.0)))) return "focus";
    if (!focusWindow() || !keys({QStringLiteral("ctrl+a")}) || !type(typed)) return "typing";
    // The dialog's confirm button ("确定").
    QWidget* ok = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (auto* b : top->findChildren<QWidget*>(QStringLiteral("tipsOk"))) {
        if (b->isVisible()) ok = b;
      }
    }
    if (ok == nullptr) return "no confirm button";
    if (!click(inWindow(ok, QPointF(ok->width() / 2.0, ok->height() / 2.0)))) return "confirm";
    return {};
  }
  bool focusWindow() {
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
  }

  static inline bool started = false;
  QString windowId;
};

TEST_F(WorkspaceX11Test, TabsSwapByDragSelectOnRightClickAndOpenTheirMenu) {
  auto& store = CustomManager::shared();
  const qint64 a = store.openTabWithTemplate(1);
  const qint64 b = store.openTabWithTemplate(1);
  const qint64 c = store.openTabWithTemplate(1);
  store.updateSelectTabId(a);
  ASSERT_TRUE(waitUntil([&] { return item(a) && item(b) && item(c) && item(c)->isVisible(); })) << "no tab strip";
  test::drainEvents();

  // The first tab dragged over the right side of the third: they swap.
  const QList<qint64> before = storeTabs();
  const QPoint from = inWindow(item(a), QPointF(item(a)->width() / 2.0, item(a)->height() / 2.0));
  const QPoint to = inWindow(item(c), QPointF(item(c)->width() * 0.75, item(c)->height() / 2.0));
  ASSERT_TRUE(moveTo(from));
  ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  for (int step = 1; step <= 10; ++step) ASSERT_TRUE(moveTo(from + (to - from) * step / 10));
  EXPECT_TRUE(item(c)->insertEnable()) << "the third tab is marked as the target";
  EXPECT_FALSE(item(c)->insertBefore()) << "on its right side";
  ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  QList<qint64> swapped = before;
  swapped.swapItemsAt(before.indexOf(a), before.indexOf(c));
  ASSERT_TRUE(waitUntil([&] { return storeTabs() == swapped; })) << "tabs did not swap";

  // A right click on a tab that is not selected selects it and opens no menu.
  ASSERT_TRUE(click(inWindow(item(b), QPointF(item(b)->width() / 3.0, item(b)->height() / 2.0)), 3));
  ASSERT_TRUE(waitUntil([&] { return store.selectTabId() == b; }));
  test::drainEvents();
  EXPECT_EQ(menu(), nullptr);

  // On the selected tab: the menu with its five entries.
  CustomTabItem* selected = item(b);
  ASSERT_TRUE(click(inWindow(selected, QPointF(selected->width() / 3.0, selected->height() / 2.0)), 3));
  ASSERT_TRUE(waitUntil([] { return menu() != nullptr; }));
  const auto& entries = menu()->config().items();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].title, QStringLiteral("弹出为独立窗口"));
  EXPECT_EQ(entries[2].title, QStringLiteral("重命名"));
  ASSERT_TRUE(keys({QStringLiteral("Escape")}));
  EXPECT_TRUE(waitUntil([] { return menu() == nullptr; }));
}

TEST_F(WorkspaceX11Test, RenameThroughTheTabMenuTrimsAndRefusesBlanks) {
  auto& store = CustomManager::shared();
  const qint64 b = store.openTabWithTemplate(1);
  store.updateSelectTabId(b);
  ASSERT_TRUE(waitUntil([&] { return item(b) && item(b)->isVisible(); }));
  // On the selected tab: the menu, "重命名", "  a  " → "a".
  ASSERT_EQ(rename(b, QStringLiteral("  a  ")), "");
  ASSERT_TRUE(waitUntil([&] { return store.getCustomInfoByTabId(b)->tabInfo.showName() == QStringLiteral("a"); }))
      << store.getCustomInfoByTabId(b)->tabInfo.showName().toStdString();
  ASSERT_TRUE(waitUntil([] { return nameField() == nullptr && menu() == nullptr; }));

  // Blanks only: refused with the toast, the name stays.
  ASSERT_EQ(rename(b, QStringLiteral("   ")), "");
  ASSERT_TRUE(waitUntil([] { return ui::QORVLoading::isShow(); }));
  test::drainEvents();
  EXPECT_EQ(store.getCustomInfoByTabId(b)->tabInfo.showName(), QStringLiteral("a"));
  ui::QORVLoading::dismiss();
}

TEST_F(WorkspaceX11Test, ATemplateImportedThroughTheOpenPanel) {
  auto& store = CustomManager::shared();
  // A template file of this installation with two clock cards.
  std::vector<ccview::CCCardConfig> cards;
  for (int i = 0; i < 2; ++i) {
    auto card = ccview::CCCardManager::shared().findDefaultConfig(QStringLiteral("clock_card"))(i * 320, 0, i);
    card.id = QStringLiteral("clock_card_%1").arg(i + 1);
    cards.push_back(std::move(card));
  }
  providers::custom::CustomTabInfo tab(4242, QStringLiteral("来自文件"), QStringLiteral("來自文件"), QString());
  tab.isSystem = false;
  const auto bytes = module::custom::CustomTemplateUtil::encodeTemplateFile({providers::custom::CustomPageInfo(tab, cards)});
  ASSERT_TRUE(bytes.has_value());
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("layout.ctl"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*bytes);
  }
  const std::size_t templates = store.data().templateList().size();

  // "布局管理" shows the gallery; there "导入模板".
  ASSERT_NE(topBar(), nullptr);
  module::custom::TabStrip* strip = topBar()->strip();
  ASSERT_TRUE(click(inWindow(strip, strip->managerRect().center())));
  auto* workspacePage = MainWindowApp::view().findChild<module::custom::CustomPageContainer*>();
  ASSERT_NE(workspacePage, nullptr);
  EXPECT_TRUE(waitUntil([&] { return !workspacePage->viewModel()->selectedTab().has_value(); }))
      << "布局管理 did not select the gallery";
  module::custom::TabManagePage* gallery = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* found : MainWindowApp::view().findChildren<module::custom::TabManagePage*>()) {
      if (found->isVisible()) gallery = found;
    }
    return gallery != nullptr;
  }));
  test::drainEvents();
  ASSERT_TRUE(click(inWindow(gallery, QRectF(gallery->importRect()).center())));
  QFileDialog* panel = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QFileDialog*>(top); d != nullptr && d->isVisible()) panel = d;
    }
    return panel != nullptr;
  })) << "the open panel never showed";
  QThread::msleep(300);
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(panel->winId())}) ||
              xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(panel->winId())}));
  ASSERT_TRUE(type(path));
  ASSERT_TRUE(keys({QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([&] { return store.data().templateList().size() == templates + 1; }, 15000));
  const auto& imported = store.data().templateList().back();
  EXPECT_EQ(imported.tabInfo.name, QStringLiteral("来自文件"));
  EXPECT_NE(imported.id(), 4242);
  EXPECT_EQ(imported.cardsInfo.size(), 2u);
  EXPECT_FALSE(imported.tabInfo.isSystem);
}

// A card's search field in the main window: typed into, its panel opens with
// the broker's matches; a drag that starts outside the panel closes it, as a
// press there does.
TEST_F(WorkspaceX11Test, ADragOutsideTheCardSearchPanelClosesIt) {
  // On the workspace page, as a card's title bar holds it (under the window's overlay host).
  ASSERT_NE(topBar(), nullptr);
  QWidget* window = topBar()->parentWidget();
  module::search::SearchBoxOverlay::Params params;
  params.panelHeight = module::search::SearchBoxOverlay::panelHeightFor(400);
  auto* field = new module::search::SearchBoxOverlay(params, window);
  field->move(300, 200);
  field->show();
  field->raise();
  test::drainEvents();
  ASSERT_TRUE(click(inWindow(field, QPointF(60, field->height() / 2.0))));
  ASSERT_TRUE(waitUntil([&] { return field->field()->hasFocus(); })) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
  ASSERT_TRUE(type(QStringLiteral("00700")));
  ASSERT_TRUE(waitUntil([&] { return field->isPanelOpen(); }, 15000))
      << "no matches shown for \"" << field->field()->text().toStdString() << "\"";
  const QPoint from(900, 600);
  ASSERT_TRUE(moveTo(from));
  ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  for (int step = 1; step <= 5; ++step) ASSERT_TRUE(moveTo(from + QPoint(step * 12, step * 6)));
  ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  EXPECT_TRUE(waitUntil([&] { return !field->isPanelOpen(); }, 5000));
  delete field;
}

}  // namespace
