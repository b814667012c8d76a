// The personal information page and the two mobile-number pages drawn in
// both themes: their titles, rows and values where they belong, the rows and
// the log-out bar on the content background with the bar's text in the
// primary colour, the placeholder avatar, and the change button's fill.
#include "app/module/user_account/pages/mine_info/mine_info.h"
#include "app/module/user_account/pages/mobile_phone/update_mobile_phone.h"
#include "app/module/user_account/pages/mobile_phone/user_mobile_phone.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/primary_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/info_tile_style.h"
#include "app_theme/mine_info_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

bool closeTo(QColor a, QColor b, int tolerance = 10) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of `box` (in `page`) are close to `colour`.
int pixelsLike(const QImage& image, QWidget* page, QWidget* box, QColor colour) {
  const QRect r(box->mapTo(page, QPoint(0, 0)), box->size());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += closeTo(image.pixelColor(x, y), colour, 24);
  }
  return n;
}

class OwnPagesRender : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    providers::User user;
    user.uid = QStringLiteral("u7788");
    user.username = QStringLiteral("小明");
    user.mobileNo = QStringLiteral("86-13800138000");
    providers::UserManager::shared().setUser(user);
  }
  void TearDown() override {
    providers::UserManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  template <class P>
  std::unique_ptr<P> show(std::unique_ptr<P> page) {
    page->resize(418, 787);
    page->show();
    qorvi::test::drainEvents();
    return page;
  }
};

TEST_F(OwnPagesRender, ThePersonalInformationPage) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const theme::CustomColor& c = t.color();
    auto page = show(std::make_unique<MineInfo>());
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page.get()));
    for (const char* expected : {"个人信息", "头像", "用户昵称", "小明", "手机号", "+86 138****8000", "UID", "u7788",
                                 "注销用户", "退出登录"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " in " << texts.join('|').toStdString();
    }
    EXPECT_EQ(page->avatarRow()->height(), theme::mineInfoStyles(t).avatarSize + 2 * theme::infoTileStyle(t).padding);
    EXPECT_GE(page->uidRow()->height(), page->uidRow()->fontMetrics().height());
    const QImage image = page->grab().toImage();
    QWidget* row = page->nicknameRow();
    EXPECT_TRUE(closeTo(image.pixelColor(row->mapTo(page.get(), QPoint(4, row->height() / 2))), c.contentBackground));
    QWidget* bar = page->logoutButton();
    EXPECT_TRUE(closeTo(image.pixelColor(bar->mapTo(page.get(), QPoint(bar->width() / 4, 4))), c.contentBackground));
    EXPECT_GT(pixelsLike(image, page.get(), bar, c.primary), 20) << "the bar's text in the primary colour";
    EXPECT_FALSE(page->avatar()->showsPicture());
    EXPECT_GT(pixelsLike(image, page.get(), page->avatar(), theme::mineInfoStyles(t).placeholderFg), 20)
        << "the placeholder avatar";
  }
}

TEST_F(OwnPagesRender, TheMobileNumberPages) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const theme::CustomColor& c = t.color();
    auto current = show(std::make_unique<UserMobilePhone>());
    QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(current.get()));
    for (const char* expected : {"手机号", "+86 138****8000", "更换绑定手机"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " in " << texts.join('|').toStdString();
    }
    EXPECT_FALSE(current->unbindRow()->isVisible()) << "no bound account";
    const QImage image = current->grab().toImage();
    QWidget* button = current->changeButton();
    EXPECT_TRUE(closeTo(image.pixelColor(button->mapTo(current.get(), QPoint(8, button->height() / 2))), c.primary));

    auto update = show(std::make_unique<UpdateMobilePhone>(QStringLiteral("t")));
    texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(update.get()));
    for (const char* expected : {"更换绑定手机号", "+86", "下一步"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " in " << texts.join('|').toStdString();
    }
    EXPECT_TRUE(update->nextButton()->options().disabled);
    EXPECT_FALSE(update->errorLine()->isVisible());
    const QImage second = update->grab().toImage();
    QWidget* next = update->nextButton();
    EXPECT_TRUE(closeTo(second.pixelColor(next->mapTo(update.get(), QPoint(8, next->height() / 2))),
                        update->nextButton()->backgroundNow()));
  }
}

}  // namespace
}  // namespace qorvi::module::user_account
