// The trade tab's no-account page in both themes: its texts and picture, the
// opening buttons and links going to the broker's sites, and the app bar's
// search and theme-settings routes.
#include "app/module/_main/pages/trade/no_account.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app_theme/app_theme.h"
#include "app_theme/no_account_page_style.h"
#include "app_theme/svg_icon.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

// A page per path that names itself.
class NamedPages final : public controller::Module {
public:
  explicit NamedPages(QString path) {
    define(path, [path](QWidget* parent, const controller::RouteArguments&) {
      auto* w = new QWidget(parent);
      w->setObjectName(path);
      return w;
    });
  }
};

class NoAccountTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    providers::AccountManager::shared().resetForTesting();
    modules->define(QStringLiteral("/main2"), std::make_shared<NamedPages>(QStringLiteral("/search")));
    modules->define(QStringLiteral("/mine"), std::make_shared<NamedPages>(QStringLiteral("/themed-setting")));
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    navigator.setRouteFactory(app.generator());
    (void)navigator.pushNamed(QStringLiteral("/"));
    ui::TradeAccountUtil::setOpenerForTesting([this](const QUrl& url) {
      opened << url.toString();
      return true;
    });
  }
  void TearDown() override {
    ui::TradeAccountUtil::setOpenerForTesting({});
    controller::AppController::resetInstance();
    providers::AccountManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  static void click(QWidget* w, QPointF at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at.toPoint());
    qorvi::test::drainEvents();
  }

  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  navigator::Navigator navigator{&key};
  QStringList opened;
};

TEST_P(NoAccountTest, ShowsTheInvitationOverThePictureOfTheTheme) {
  NoAccount page;
  page.resize(400, 700);
  page.show();
  qorvi::test::drainEvents();
  const bool dark = GetParam() == &theme::pcDarkTheme();
  EXPECT_EQ(page.backgroundPath(), dark ? QStringLiteral("assets/images/dark/no_account_bg.png")
                                        : QStringLiteral("assets/images/white/no_account_bg.png"));
  EXPECT_TRUE(QFile::exists(theme::assetFile(page.backgroundPath())));
  const QString all = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page)).join(QString());
  for (const char* expected : {"开户", "证券账户登录", "立即开户", "开户进度", "开户指引",
                               "宏川证券(香港)有限公司全力保障账户安全"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << all.toStdString();
  }
  EXPECT_TRUE(all.contains(QStringLiteral("用户服务协议")));
  // The buttons sit 20 from both sides, the login one above the outline.
  const QRectF login = page.controlRect(NoAccount::Control::login);
  const QRectF create = page.controlRect(NoAccount::Control::create);
  EXPECT_EQ(login.left(), 20);
  EXPECT_EQ(create.right(), 380);
  EXPECT_DOUBLE_EQ(create.top(), login.bottom() + 14);
  EXPECT_LT(create.bottom(), page.controlRect(NoAccount::Control::policy).top());
  const QImage image = page.grab().toImage();
  const auto colors = theme::NoAccountPageStyle::colors(theme::AppTheme::instance().color());
  // The outline's top edge, in the highlight colour (the row nearest to it, as it is smoothed).
  const auto distance = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  int nearest = 1000;
  for (int dy = -1; dy <= 1; ++dy) {
    nearest = std::min(nearest, distance(image.pixelColor(int(create.center().x()), int(create.top()) + dy),
                                         colors.highlight));
  }
  EXPECT_LT(nearest, distance(colors.panelBg, colors.highlight) / 2);
  EXPECT_EQ(image.pixelColor(2, image.height() / 2 + 40), colors.panelBg);
}

TEST_P(NoAccountTest, OpeningButtonAndLinksGoToTheBrokersSitesTheBarToItsRoutes) {
  NoAccount page;
  page.resize(400, 700);
  page.show();
  qorvi::test::drainEvents();
  click(&page, page.controlRect(NoAccount::Control::create).center());
  click(&page, page.controlRect(NoAccount::Control::progress).center());
  click(&page, page.controlRect(NoAccount::Control::guide).center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened.size() == 3; }, 3000)) << opened.join(u' ').toStdString();
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/cis/#/?_k=ed8i72"))) << opened[0].toStdString();
  EXPECT_TRUE(opened[1].endsWith(QStringLiteral("/cis"))) << opened[1].toStdString();
  EXPECT_TRUE(opened[2].endsWith(QStringLiteral("/CS/FAQGuide"))) << opened[2].toStdString();
  // Between the links and on the page's free space nothing opens.
  click(&page, QPointF(page.width() / 2.0, page.controlRect(NoAccount::Control::progress).center().y()));
  click(&page, QPointF(10, 60));
  qorvi::test::drainEvents();
  EXPECT_EQ(opened.size(), 3);

  for (ui::BadgeIcon* icon : {page.searchIcon(), page.themeIcon()}) {
    QTest::mouseClick(icon, Qt::LeftButton, {}, icon->iconBox().center().toPoint());
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return navigator.routes().size() == 2; }, 3000));
    navigator.pop();
    qorvi::test::drainEvents();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, NoAccountTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
