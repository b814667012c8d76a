// The workspace page in the real main window under Xvfb, driven with the
// X pointer and keyboard: the main window runs in this process as the entry
// starts it, signed in against the simulated broker. Dragging the first tab
// over the third swaps them; a right click on another tab only selects it,
// on the selected one it opens the tab menu whose "重命名" renames the tab
// ("  a  " is kept as "a", "   " is refused, both confirmed with "确定");
// "导入模板" opens the real open panel, where the path is typed and Enter
// imports the template; a drag outside a card search field's open panel
// closes it.
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/pages/custom_tab_item.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/pages/custom_top_bar.h"
#include "app/module/custom/pages/tab_manage_page.h"
#include "app/module/custom/pages/floating_view.h"
#include "app/module/custom/pages/tool_box.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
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
#include <QScrollArea>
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
    // A user who finished the first-use guide: its dim layer would take the pointer.
    if (started) started = MainWindowApp::finishWorkspaceGuide();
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
  static module::custom::CustomPageContainer* workspace() {
    return MainWindowApp::view().findChild<module::custom::CustomPageContainer*>();
  }
  // A visible widget of that type and name in any window, or null.
  template <class W>
  static W* shown(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (auto* w : top->findChildren<W*>(name)) {
        if (w->isVisible()) return w;
      }
    }
    return nullptr;
  }
  static ui::QORVDialog* dialog() { return shown<ui::QORVDialog>(QString()); }
  // A user template of one clock card at (x, y), imported into the store; its id.
  static qint64 userTemplateOfOneClock(const QString& name, const QString& nameHk, double x, double y) {
    auto clock = ccview::CCCardManager::shared().findDefaultConfig(QStringLiteral("clock_card"))(x, y, 0);
    clock.id = QStringLiteral("clock_card_1");
    providers::custom::CustomTabInfo info(1, name, nameHk, QString());
    info.isSystem = false;
    CustomManager::shared().importTemplate({providers::custom::CustomPageInfo(info, {clock})});
    return CustomManager::shared().data().templateList().back().id();
  }
  // Clicks a dialog's action ("dialogConfirm", "dialogCancel") once it shows.
  bool clickAction(const QString& name) {
    if (!waitUntil([&] { return shown<ui::QORVDialogAction>(name) != nullptr; })) return false;
    QThread::msleep(150);
    test::drainEvents();
    QWidget* action = shown<ui::QORVDialogAction>(name);
    return action != nullptr && click(inWindow(action, QPointF(action->width() / 2.0, action->height() / 2.0)));
  }
  // The tab's close glyph, the pointer first over the tab so that it shows.
  bool clickClose(qint64 tab) {
    CustomTabItem* it = item(tab);
    if (it == nullptr || !moveTo(inWindow(it, QPointF(it->width() / 2.0, it->height() / 2.0)))) return false;
    it = item(tab);
    return it != nullptr && click(inWindow(it, it->closeRect().center()));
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

  // Renamed, the tab counts as changed: closing it asks.
  ASSERT_TRUE(clickClose(b));
  ASSERT_TRUE(waitUntil([] { return dialog() != nullptr; })) << "a renamed tab closes without asking";
  ASSERT_TRUE(clickAction(QStringLiteral("dialogCancel")));
  ASSERT_TRUE(waitUntil([&] { return !store.getCustomInfoByTabId(b).has_value(); }));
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

// "+" with a tab selected shows the gallery and opens nothing; pressed again
// it opens a blank tab with the toolbox open, whose clock cell clicked twice
// adds two cards; the changed tab asks before it closes, and "不保存" closes it
// without keeping anything.
TEST_F(WorkspaceX11Test, PlusOpensABlankTabWhoseToolboxAddsCardsAndTheChangedTabAsksOnClose) {
  auto& store = CustomManager::shared();
  module::custom::CustomViewModel* vm = workspace()->viewModel();
  ASSERT_NE(vm, nullptr);
  vm->openNewTab(*store.getCustomInfoByTabId(3));
  ASSERT_TRUE(waitUntil([&] { return vm->selectedTab() && item(vm->selectedTab()->id) != nullptr; }));
  const auto tabs = store.data().tabList().size();
  const auto templates = store.data().templateList().size();
  module::custom::TabStrip* strip = topBar()->strip();
  ASSERT_TRUE(click(inWindow(strip, strip->addRect().center())));
  ASSERT_TRUE(waitUntil([&] { return !vm->selectedTab().has_value(); })) << "the first + shows the gallery";
  EXPECT_EQ(store.data().tabList().size(), tabs);
  strip = topBar()->strip();
  ASSERT_TRUE(click(inWindow(strip, strip->addRect().center())));
  ASSERT_TRUE(waitUntil([&] { return store.data().tabList().size() == tabs + 1 && vm->selectedTab().has_value(); }));
  const qint64 blank = vm->selectedTab()->id;
  EXPECT_TRUE(vm->showToolBox());
  ASSERT_TRUE(waitUntil([&] { return shown<module::custom::ToolBoxCell>(QStringLiteral("toolBoxCell_clock_card")) != nullptr; }))
      << "no toolbox with the clock card";
  test::drainEvents();
  for (int i = 0; i < 2; ++i) {
    auto* cell = shown<module::custom::ToolBoxCell>(QStringLiteral("toolBoxCell_clock_card"));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(click(inWindow(cell, QPointF(cell->width() / 2.0, cell->height() / 2.0))));
    ASSERT_TRUE(waitUntil([&] { return store.getCustomInfoByTabId(blank)->cardsInfo.size() == std::size_t(i + 1); }));
    QThread::msleep(100);
  }
  const auto cards = store.getCustomInfoByTabId(blank)->cardsInfo;
  EXPECT_NE(cards[0].id, cards[1].id);
  EXPECT_EQ(cards[0].x, 0);
  EXPECT_EQ(cards[1].x, 20);
  EXPECT_EQ(cards[1].y, 20);
  EXPECT_GT(cards[1].zIndex, cards[0].zIndex);

  ASSERT_TRUE(clickClose(blank));
  ASSERT_TRUE(waitUntil([] { return dialog() != nullptr; })) << "a changed tab closes without asking";
  EXPECT_EQ(dialog()->options().title, QStringLiteral("是否需要保存该页面内容？"));
  ASSERT_TRUE(clickAction(QStringLiteral("dialogCancel")));  // "不保存"
  ASSERT_TRUE(waitUntil([&] { return !store.getCustomInfoByTabId(blank).has_value(); }));
  EXPECT_EQ(store.data().templateList().size(), templates);
  EXPECT_TRUE(waitUntil([] { return dialog() == nullptr; }));
}

// A changed tab that is not the selected one, closed by its glyph: "保存"
// stores that tab's cards and a picture of its canvas over the template it
// came from; an unchanged tab closes without a question.
TEST_F(WorkspaceX11Test, SavingATabThatIsNotSelectedStoresThatTabsCardsAndPicture) {
  auto& store = CustomManager::shared();
  module::custom::CustomViewModel* vm = workspace()->viewModel();
  ASSERT_NE(vm, nullptr);
  const qint64 source = userTemplateOfOneClock(QStringLiteral("来源模板"), QStringLiteral("來源模板"), 10, 20);
  vm->openNewTab(*store.getCustomInfoByTabId(source));
  ASSERT_TRUE(waitUntil([&] { return vm->selectedTab() && store.getPageController(vm->selectedTab()->id) != nullptr; }));
  const qint64 changed = vm->selectedTab()->id;
  auto controller = store.getPageController(changed);
  auto moved = controller->exportConfigs().front();
  moved.x = 300;
  controller->onConfigChange(moved);
  ASSERT_TRUE(store.getCustomInfoByTabId(changed)->isConfigChanged());
  vm->openNewTab(*store.getCustomInfoByTabId(1));
  ASSERT_TRUE(waitUntil([&] { return vm->selectedTab() && vm->selectedTab()->id != changed && item(changed); }));
  const qint64 other = vm->selectedTab()->id;
  test::drainEvents();

  ASSERT_TRUE(clickClose(changed));
  ASSERT_TRUE(clickAction(QStringLiteral("dialogConfirm")));  // "保存"
  ASSERT_TRUE(waitUntil([&] { return !store.getCustomInfoByTabId(changed).has_value(); }, 10000));
  const auto kept = store.getCustomInfoByTabId(source);
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->cardsInfo.size(), 1u);
  EXPECT_EQ(kept->cardsInfo.front().x, 300);
  EXPECT_FALSE(kept->tabInfo.thumbNail.isEmpty());
  EXPECT_TRUE(QFile::exists(kept->tabInfo.thumbNail)) << kept->tabInfo.thumbNail.toStdString();
  ASSERT_TRUE(vm->selectedTab().has_value());
  EXPECT_EQ(vm->selectedTab()->id, other);

  // Unchanged: closed at once.
  ASSERT_TRUE(waitUntil([] { return dialog() == nullptr; }));
  ASSERT_TRUE(clickClose(other));
  ASSERT_TRUE(waitUntil([&] { return !store.getCustomInfoByTabId(other).has_value(); }));
  EXPECT_EQ(dialog(), nullptr);
}

// A user template's delete mark in the gallery asks "确定要永久删除模板" + its
// name + "吗?"; confirmed, the template is gone.
TEST_F(WorkspaceX11Test, DeletingAUserTemplateAsksWithItsName) {
  auto& store = CustomManager::shared();
  module::custom::CustomViewModel* vm = workspace()->viewModel();
  ASSERT_NE(vm, nullptr);
  const qint64 id = userTemplateOfOneClock(QStringLiteral("待删模板"), QStringLiteral("待刪模板"), 0, 0);
  vm->selectManage();
  module::custom::CustomTemplateItem* card = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* page : MainWindowApp::view().findChildren<module::custom::TabManagePage*>()) {
      if (!page->isVisible()) continue;
      for (auto* c : page->items()) {
        if (c->model().page().id() == id && c->isVisible()) card = c;
      }
    }
    return card != nullptr;
  }));
  // The grid scrolls: the card is brought into view.
  for (auto* area : MainWindowApp::view().findChildren<QScrollArea*>()) {
    if (area->isAncestorOf(card)) area->ensureWidgetVisible(card);
  }
  test::drainEvents();
  ASSERT_TRUE(moveTo(inWindow(card, QPointF(card->width() / 2.0, card->height() / 2.0))));
  ASSERT_TRUE(waitUntil([&] { return card->hovered(); }));
  ASSERT_TRUE(click(inWindow(card, QRectF(card->iconRect(0)).center())));
  ASSERT_TRUE(waitUntil([] { return dialog() != nullptr; }));
  EXPECT_EQ(dialog()->options().content, QStringLiteral("确定要永久删除模板待删模板吗?"));
  ASSERT_TRUE(clickAction(QStringLiteral("dialogConfirm")));
  ASSERT_TRUE(waitUntil([&] { return !store.getCustomInfoByTabId(id).has_value(); }));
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
