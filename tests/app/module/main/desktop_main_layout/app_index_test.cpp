#include "app/module/main/pages/app_index.h"

#include "app/module/main/pages/desktop_main_layout/desktop_main_layout.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/utils/search/global_search_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using main_layout::MainLayoutNavigator;

// The whole signed-in root on a recording frame: pages from the registry,
// typed keys taken from a side-bar tab but never from a page's field.
TEST(AppIndexTest, TheRootBuildsOnlyTheActivePageAndTakesTypedKeysOutsideFields) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  auto& nav = MainLayoutNavigator::shared();
  nav.setActiveBarKey(QStringLiteral("asset"));
  int built = 0;
  QPointer<QLineEdit> field;
  IndexedStackBody::registerPage(QStringLiteral("asset"), [&] {
    ++built;
    auto* page = new QWidget;
    field = new QLineEdit(page);
    return page;
  });
  {
    int toggled = 0;
    WindowChrome chrome;
    chrome.toggleMaximized = [&] { ++toggled; };
    AppIndex root(chrome, nullptr);
    root.resize(1280, 800);
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    EXPECT_EQ(built, 1);
    ASSERT_NE(root.findChild<SideBarContainer*>(), nullptr);

    QStringList heard;
    test::drainEvents();
    streams::Subscription sub = GlobalSearchManager::instance().stream().listen(
        [&](const GlobalSearchKey& key) { heard << key.text; });
    QWidget* tabs = &root.findChild<SideBarContainer*>()->tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(30, 300));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_TRUE(test::waitUntil([&] { return heard == QStringList{QStringLiteral("7")}; }, 5000));

    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("12.5"));
    EXPECT_EQ(field->text(), QStringLiteral("12.5"));
    test::drainEvents();
    EXPECT_EQ(heard.size(), 1);

    QTest::mouseDClick(root.layout().titleStrip(), Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_EQ(toggled, 1);
  }
  IndexedStackBody::unregisterPage(QStringLiteral("asset"));
  hot_keys::HotKeysManager::setInstance(nullptr);
}

}  // namespace
}  // namespace qorvi::module::main
