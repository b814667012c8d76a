// The settings, about and developer tools pages drawn in both themes: the
// texts each paints, and pixel probes of the row backgrounds, the dividers,
// the red dot, the logo and the code card.
#include "app/core/storage/app_storage.h"
#include "app/module/_main/pages/about/about_info_tile.h"
#include "app/module/_main/pages/about/about_us_page.h"
#include "app/module/_main/pages/develop_tools/develop_tools_page.h"
#include "app/module/_main/pages/settings/settings_page.h"
#include "app/module/_main/pages/settings/settings_rows.h"
#include "app/module/utils/settings/app_upgrade_host.h"
#include "app/module/utils/settings/hide_entry.h"
#include "app/providers/l10n/l10n_config_texts.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/tab_settings_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

bool near(QColor a, QColor b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor at(QWidget* root, QWidget* child, QPoint point) {
  const QImage image = root->grab().toImage();
  const QPoint p = child->mapTo(root, point);
  return image.pixelColor(p);
}

class TabSettingsRenderTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    core::AppStorage::instance().setFolder(_dir.path());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    l10n::installConfigTexts();
    theme::AppTheme::instance().setThemeType(*GetParam());
  }
  void TearDown() override {
    AppUpgradeHost::install({});
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  [[nodiscard]] static QStringList texts(QWidget* w) {
    return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w));
  }
  static void show(QWidget& w, QSize size) {
    w.resize(size);
    w.show();
    qorvi::test::drainEvents();
  }

  qorvi::test::TempDir _dir;
};

TEST_P(TabSettingsRenderTest, SettingsRowsOnTheContentBackgroundWithIndentedDividers) {
  SettingsPage page;
  show(page, {375, 600});
  const QStringList all = texts(&page);
  for (const char* expected : {"设置", "涨跌颜色", "红涨", "绿跌", "绿涨", "红跌", "屏幕常亮", "切换语言", "简体中文", "关于我们"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
  }
  const theme::TabSettingsStyle st = theme::tabSettingsStyle(&page);
  EXPECT_EQ(page.screenLight()->height(), st.rowHeight);
  EXPECT_EQ(page.aboutUs()->height(), st.rowHeight);
  EXPECT_TRUE(near(at(&page, page.aboutUs(), {4, 4}), st.rowBg)) << at(&page, page.aboutUs(), {4, 4}).name().toStdString();
  // The divider above the about row: the row colour in its indent, the line after it.
  const QPoint below = page.aboutUs()->mapTo(&page, QPoint(0, -1));
  const QImage image = page.grab().toImage();
  EXPECT_TRUE(near(image.pixelColor(below.x() + 4, below.y()), st.rowBg));
  EXPECT_TRUE(near(image.pixelColor(below.x() + 40, below.y()), st.divider, 12));
  // The switch sits inside the row, right-aligned.
  const QRect toggle = page.screenLight()->findChild<QWidget*>()->geometry();
  EXPECT_LE(toggle.right(), page.screenLight()->width() - st.rowPaddingX);
  EXPECT_GE(toggle.top(), 0);
  EXPECT_LE(toggle.bottom(), st.rowHeight);
}

TEST_P(TabSettingsRenderTest, AboutTheLogoTheVersionAndTheRedDot) {
  AppUpgradeHost::install({.checkHasUpgrade = []() -> QCoro::Task<bool> { co_return true; }});
  AboutUsPage page;
  show(page, {375, 700});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.upgradeFlag(); }));
  qorvi::test::drainEvents();
  const QStringList all = texts(&page);
  for (const char* expected : {"关于我们", "检查更新", "发现新版本", "访问官网", "服务协议", "预览引导页"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
  }
  EXPECT_TRUE(all.join(QString()).contains(page.versionLine())) << page.versionLine().toStdString();
  const theme::AboutPageStyle st = theme::aboutPageStyle(&page);
  EXPECT_EQ(page.hideEntry()->size(), QSize(st.logoSize, st.logoSize));
  // The logo's red, the same in both themes.
  const QColor logo = at(&page, page.hideEntry(), {st.logoSize / 2, 8});
  EXPECT_GT(logo.red(), 180);
  EXPECT_LT(logo.green(), 90);
  const QRect dot = page.checkRow()->dotRect();
  ASSERT_FALSE(dot.isEmpty());
  EXPECT_TRUE(near(at(&page, page.checkRow(), dot.center()), st.dot, 30));
  EXPECT_TRUE(near(at(&page, page.websiteRow(), {4, 4}), st.blockBg));
}

TEST_P(TabSettingsRenderTest, DeveloperToolsTheBarTheItemsAndTheCodeCard) {
  DevelopToolsPage page([] {}, nullptr);
  show(page, {1000, 1400});
  const QStringList all = texts(&page);
  for (const char* expected : {"开发者工具", "返回", "资产分析模式", "后端数据", "账户点击行为", "当前接口环境", "账户设置",
                               "日志面板", "查看调试日志", "webView开发者工具", "关闭", "重置启动引导页", "BIG_TABLE",
                               "Test Controller", "默认Web-1", "弹窗Web-1", "协议变更说明", "PDF Online", "下载APP",
                               "点击下载", "首页活动弹窗", "regid", "H5 Bridge测试"}) {
    // Latin and Chinese runs of one title paint apart.
    EXPECT_TRUE(all.join(QString()).contains(QString::fromUtf8(expected))) << expected;
  }
  EXPECT_EQ(page.items().size(), 20U);
  const theme::DevelopToolsStyle st = theme::developToolsStyle(&page);
  EXPECT_EQ(page.titleBar()->height(), st.titleBarHeight);
  EXPECT_TRUE(near(at(&page, page.titleBar(), {8, 8}), st.titleBarBg));
  EXPECT_TRUE(near(at(&page, page.titleBar(), {8, st.titleBarHeight - 1}), st.titleBarBorder, 12));
  // Three equal columns: the list in the middle third.
  const QRect list(page.list()->mapTo(&page, QPoint()), page.list()->size());
  EXPECT_NEAR(list.left(), page.width() / 3, 3);
  EXPECT_NEAR(list.width(), page.width() / 3, 20);
  EXPECT_TRUE(near(at(&page, page.list(), {4, 4}), st.itemBg));
  EXPECT_TRUE(near(at(&page, &page, {4, page.height() - 4}), st.pageBg));
  // The behaviour and environment rows name their current values.
  for (int row : {1, 2}) {
    EXPECT_FALSE(page.items()[std::size_t(row)].desc().isEmpty()) << row;
    EXPECT_TRUE(all.join(QString()).contains(page.items()[std::size_t(row)].desc())) << row;
  }
  // The back button centred in the left third.
  const QRect back(page.backButton()->mapTo(&page, QPoint()), page.backButton()->size());
  EXPECT_NEAR(back.center().x(), page.width() / 6, 3);
  EXPECT_EQ(back.size(), QSize(st.backSize, st.backSize));
}

INSTANTIATE_TEST_SUITE_P(Themes, TabSettingsRenderTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
