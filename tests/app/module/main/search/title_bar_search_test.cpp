// The title-bar search box in the signed-in root, offscreen against the
// simulated broker: where it sits in the title strip, that the strip gives it
// the pointer, that its view model tells of its focus node's focus, and the
// box with its pop-up of hits drawn in both themes (saved beside the test as
// title_bar_search_<theme>.png).
#include "../../utils/broker_sim_fixture.h"
#include "app/module/main/pages/app_index.h"
#include "app/module/main/pages/desktop_main_layout/desktop_main_layout.h"
#include "app/module/main/pages/search/search_container.h"
#include "app/module/main/pages/search/search_page.h"
#include "app/module/main/pages/search/search_view_model.h"
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

int near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

class TitleBarSearchTest : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    hot_keys::HotKeysManager::setInstance(nullptr);
    BrokerSimFixture::TearDown();
  }
  hot_keys::test::FakeHotKeysPlatform platform;
};

TEST_F(TitleBarSearchTest, TheBoxFillsItsSlotOfTheTitleStrip) {
  overlay::OverlayHost host;
  auto* root = new AppIndex(WindowChrome{}, nullptr);
  host.setContent(root);
  host.resize(1280, 800);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  qorvi::test::drainEvents();
  DesktopMainLayout& layout = root->layout();
  QWidget* slot = layout.searchBoxSlot();
  auto* container = slot->findChild<SearchContainer*>();
  ASSERT_NE(container, nullptr);
  search::SearchBoxOverlay& box = container->page()->box();
  EXPECT_EQ(slot->mapTo(layout.titleStrip(), QPoint()).x(), 77);
  EXPECT_EQ(QRect(box.mapTo(layout.titleStrip(), QPoint()), box.size()), QRect(77, 6, 284, 28));
  EXPECT_FALSE(slot->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(box.params().isGlobalSearch);
  EXPECT_TRUE(box.params().classified);
  EXPECT_TRUE(box.params().useRootOverlay);
  EXPECT_EQ(box.field()->placeholderText(), QStringLiteral("代码/拼音/名称"));
  // A click on the field reaches it rather than dragging the window.
  QTest::mouseClick(box.field(), Qt::LeftButton, {}, QPoint(20, 14));
  EXPECT_TRUE(box.field()->hasFocus());

  // Taking the box out gives the slot back to the drag area.
  layout.setSearchBox(nullptr);
  EXPECT_TRUE(slot->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(slot->findChild<SearchContainer*>(), nullptr);
}

TEST_F(TitleBarSearchTest, TheViewModelTellsOfItsNodesFocusOnly) {
  QWidget window;
  SearchContainer container(SearchContainer::kDefaultWidth, &window);
  SearchViewModel& model = container.viewModel();
  int told = 0;
  model.listen(&window, [&] { ++told; });
  model.focusNode()->setParent(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  container.page()->box().field()->setFocus();
  qorvi::test::drainEvents();
  EXPECT_EQ(told, 0);
  model.focusNode()->setFocus();
  qorvi::test::drainEvents();
  EXPECT_EQ(told, 1);
}

TEST_F(TitleBarSearchTest, DrawnWithItsPopupInBothThemes) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    overlay::OverlayHost host;
    auto* root = new AppIndex(WindowChrome{}, nullptr);
    host.setContent(root);
    host.resize(1280, 800);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    search::SearchBoxOverlay& box = root->findChild<SearchContainer*>()->page()->box();
    box.field()->setFocus();
    QTest::keyClicks(box.field(), QStringLiteral("700"));
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      auto* list = box.panel() ? box.panel()->findChild<search::ResultListview*>() : nullptr;
      return list && !list->loading() && list->rowCount(search::ResultListview::composite) > 1;
    }, 8000));
    for (int i = 0; i < 5; ++i) qorvi::test::drainEvents();
    auto* list = box.panel()->findChild<search::ResultListview*>();
    const QRect listRect(list->mapTo(&host, QPoint()), list->size());
    EXPECT_EQ(listRect.size(), QSize(320, 400));
    const QRect boxRect(box.mapTo(&host, QPoint()), box.size());
    EXPECT_LE(boxRect.bottom(), listRect.top());
    const QImage shot = host.grab(QRect(0, 0, 480, 480)).toImage().convertToFormat(QImage::Format_ARGB32);
    shot.save(QDir::current().filePath(QStringLiteral("title_bar_search_%1.png").arg(type->name())));

    const auto& s = theme::AppTheme::of(&box).styles().cardSearchField;
    // The field's fill between the glyph and the text, and the panel's
    // background below the last row.
    EXPECT_LT(near(shot.pixelColor(boxRect.right() - 30, boxRect.center().y()), s.fill), 12) << type->name().toStdString();
    EXPECT_LT(near(shot.pixelColor(listRect.center().x(), listRect.bottom() - 4), s.panelBg), 12)
        << type->name().toStdString();
    // Rows: the list area holds text pixels far from the panel's background.
    int ink = 0;
    for (int y = listRect.top() + 40; y < listRect.top() + 140; ++y) {
      for (int x = listRect.left() + 10; x < listRect.right() - 10; ++x) ink += near(shot.pixelColor(x, y), s.panelBg) > 150;
    }
    EXPECT_GT(ink, 100) << type->name().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::main
