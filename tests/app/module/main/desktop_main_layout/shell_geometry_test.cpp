// The shell's boxes hold what they paint: at the default window size and at
// the smallest the window allows, in both languages of the shell, every text
// the title bar and the side bar paint lies inside the widget that paints it,
// and every such widget inside the window.
#include "app/module/main/pages/app_index.h"
#include "app/module/main/pages/desktop_main_layout/desktop_main_layout.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/logout_widget.h"
#include "app/module/utils/base/window_util.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

TEST(ShellGeometryTest, EveryLabelOfTheBarsFitsItsBoxAtTheDefaultAndTheSmallestSize) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
  l10n::L10nProvider& locale = l10n::L10nProvider::shared();
  {
    AppIndex root(WindowChrome{}, nullptr);
    root.show();
    for (const QSize size : {WindowUtil::kDefaultLoggedInSize, WindowUtil::kDefaultLoggedInMinimum}) {
      for (const l10n::AppLocale& language : {l10n::AppLocale::zhCN(), l10n::AppLocale::zhHK()}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " "
                                        << language.name().toStdString());
        locale.setLocale(language);
        root.resize(size);
        test::drainEvents();
        std::vector<test::PaintedText> texts;
        for (QWidget* bar : {root.layout().sideBar(), root.layout().titleStrip()}) {
          for (test::PaintedText& t : test::paintedTextsOfTree(bar)) {
            t.rect.translate(bar->mapTo(&root, QPoint()));
            texts.push_back(std::move(t));
          }
        }
        ASSERT_FALSE(texts.empty());
        for (const test::PaintedText& t : texts) {
          const QRectF box(t.widget->mapTo(&root, QPoint()), t.widget->size());
          EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.rect))
              << t.text.toStdString() << " of " << t.widget->metaObject()->className() << " at (" << t.rect.x() << ","
              << t.rect.y() << " " << t.rect.width() << "x" << t.rect.height() << ") outside its box (" << box.x()
              << "," << box.y() << " " << box.width() << "x" << box.height() << ")";
          EXPECT_TRUE(QRectF(root.rect()).contains(box)) << t.text.toStdString() << " of a box outside the window";
        }
        // The trade-account entry among them, whichever its label.
        auto* account = root.findChild<LogoutWidget*>();
        ASSERT_NE(account, nullptr);
        EXPECT_TRUE(test::textsOf(test::paintedTexts(account)).contains(account->btnContent()));
      }
    }
  }
  locale.setLocale(l10n::AppLocale::zhCN());
  hot_keys::HotKeysManager::setInstance(nullptr);
}

}  // namespace
}  // namespace qorvi::module::main
