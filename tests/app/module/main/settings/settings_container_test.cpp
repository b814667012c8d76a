// The settings window's content: the start page with its entry selected, the
// menu's click reports, pages built from the registry, and the general
// page's rise/fall choice.
#include "app/module/main/pages/desktop_main_layout/settings/settings_container.h"

#include "app/module/main/click_records.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_record_item.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_content.h"
#include "hot_keys/hot_key_recorder.h"
#include "app/module/main/pages/desktop_main_layout/settings/general_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_left_menu.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_view_model.h"
#include "app/module/utils/settings/up_down_color_setting.h"
#include "app/module/main/pages/desktop_main_layout/settings/user_info_content.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"
#include "app/widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "main_engine_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

class SettingsContainerTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    window::wtest::MainEngine::instance();
    registerShellWindows();
  }

  std::unique_ptr<SettingsContainer> open(SettingCategory category) {
    auto container = std::make_unique<SettingsContainer>(category);
    container->resize(560, 470);
    container->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(container.get()));
    return container;
  }

  void tap(SettingLeftMenu* menu, SettingCategory category) {
    qorvi::test::sendClick(menu, menu->itemRect(category).center());
  }

  test::ClickRecords records;
};

TEST_F(SettingsContainerTest, TheStartPageShowsWithItsEntrySelected) {
  auto general = open(settingCategoryAt(1));
  SettingsPage* page = general->page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->menu()->selected(), SettingCategory::general);
  EXPECT_NE(qobject_cast<GeneralContent*>(page->content()), nullptr);
  const std::vector<SettingLeftItem> items = page->menu()->items();
  ASSERT_EQ(items.size(), 7u);
  EXPECT_TRUE(items[1].selected);
  EXPECT_EQ(std::ranges::count_if(items, [](const SettingLeftItem& i) { return i.selected; }), 1);

  // Out of range: user information.
  auto fallback = open(settingCategoryAt(9));
  EXPECT_EQ(fallback->page()->menu()->selected(), SettingCategory::userInfo);
  EXPECT_NE(qobject_cast<UserInfoContent*>(fallback->page()->content()), nullptr);
  // The user information was asked of the main window once: nobody is signed in.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return fallback->viewModel().userInfo().has_value(); }));
  EXPECT_EQ(fallback->viewModel().userName(), QStringLiteral("--"));
  EXPECT_EQ(fallback->viewModel().avatar(), QString());
}

TEST_F(SettingsContainerTest, MenuTapsSwitchPagesAndReportOnlyRealChanges) {
  auto container = open(SettingCategory::general);
  SettingsPage* page = container->page();
  records.clear();

  tap(page->menu(), SettingCategory::general);
  EXPECT_TRUE(records.keys().isEmpty()) << "the page shown: nothing";

  tap(page->menu(), SettingCategory::proxy);
  EXPECT_EQ(page->shownCategory(), SettingCategory::proxy);
  tap(page->menu(), SettingCategory::proxy);
  ASSERT_EQ(records.keys(), QStringList{QStringLiteral("proxySettings")});
  EXPECT_EQ(records.clicks().front()["description"], "from setting Page");

  tap(page->menu(), SettingCategory::hotkeys);
  EXPECT_EQ(records.keys().last(), QStringLiteral("settingSelectHotKey"));
  QPointer<QWidget> hotKeys = page->content();
  auto* content = qobject_cast<HotKeysContent*>(hotKeys.data());
  ASSERT_NE(content, nullptr);
  auto* rows = content->findChild<HotKeysPage*>();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->rows(0).size(), 12);
  EXPECT_EQ(rows->rows(1).size(), 24);
  EXPECT_EQ(rows->rows(2).size(), 8);

  // Leaving the hot-key page drops it; coming back builds a new one.
  tap(page->menu(), SettingCategory::general);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hotKeys.isNull(); }));
  tap(page->menu(), SettingCategory::hotkeys);
  EXPECT_NE(qobject_cast<HotKeysContent*>(page->content()), nullptr);
  EXPECT_EQ(records.keys().count(QStringLiteral("settingSelectHotKey")), 2);
}

TEST_F(SettingsContainerTest, AClickOnARowsFieldStartsRecordingThere) {
  auto container = open(SettingCategory::hotkeys);
  container->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(container.get()));
  auto* content = qobject_cast<HotKeysContent*>(container->page()->content());
  ASSERT_NE(content, nullptr);
  HotKeyRecordItem* row = nullptr;
  for (HotKeyRecordItem* r : content->findChildren<HotKeyRecordItem*>()) {
    if (r->type() == core::HotKeyType::toNextTab) row = r;
  }
  ASSERT_NE(row, nullptr);
  QWidget* field = row->field();
  QTest::mouseMove(field, field->rect().center());
  QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
  EXPECT_TRUE(row->recorder()->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  EXPECT_TRUE(row->isFocused());
}

TEST_F(SettingsContainerTest, TheMarkedRiseFallOptionOnlyReportsItsClick) {
  theme::AppTheme& theme = theme::AppTheme::instance();
  theme.setReverseRaiseFallColor(false);
  auto container = open(SettingCategory::general);
  auto* content = qobject_cast<GeneralContent*>(container->page()->content());
  ASSERT_NE(content, nullptr);
  UpDownColorSetting* upDown = content->upDownColorSetting();
  EXPECT_EQ(upDown->current(), UpDownType::RED_UP_GREEN_DOWN);
  records.clear();

  upDown->press(UpDownType::RED_UP_GREEN_DOWN);
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("upAndDownColorRedUp")});
  EXPECT_EQ(theme.raiseFallReverseSetting(), false);

  upDown->press(UpDownType::RED_DOWN_GREEN_UP);
  EXPECT_EQ(theme.raiseFallReverseSetting(), true);
  EXPECT_EQ(upDown->current(), UpDownType::RED_DOWN_GREEN_UP);
  EXPECT_EQ(records.keys().mid(1),
            (QStringList{QStringLiteral("upAndDownColorGreenUp"), QStringLiteral("upDownColorSetting")}));
  EXPECT_EQ(records.clicks().back()["description"], "RED_DOWN_GREEN_UP");
  theme.setReverseRaiseFallColor(false);
}

}  // namespace
}  // namespace qorvi::module::main
