#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/main/click_records.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/logout_widget.h"
#include "app/widgets/loading/loading_controller.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "support/test_support.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar_item.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar_layout.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app/providers/account_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::main {
namespace {

using main_layout::MainLayoutNavigator;

TEST(SideBarLayoutTest, TheTabColumnAndLabelsFollowTheBarHeight) {
  struct Case {
    int height;
    bool labels;
    int column;
  };
  for (const Case& c : {Case{800, true, 508}, Case{700, true, 412}, Case{600, false, 312}, Case{500, true, 212},
                        Case{1200, true, 508}, Case{288 + 368, true, 368}, Case{288 + 240, true, 240},
                        Case{288 + 241, false, 241}, Case{100, true, 0}}) {
    const SideBarLayout layout = sideBarLayout(c.height);
    EXPECT_EQ(layout.showLabels, c.labels) << c.height;
    EXPECT_EQ(layout.tabColumn, c.column) << c.height;
  }
}

// `colour` laid over `ground`: the dark theme's text colours are translucent.
QColor over(const QColor& ground, const QColor& colour) {
  QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
  pixel.fill(ground);
  QPainter(&pixel).fillRect(0, 0, 1, 1, colour);
  return pixel.pixelColor(0, 0);
}

// The glyph's closest pixel to `colour`, summed over the channels.
int closest(const QImage& image, const QColor& colour) {
  int best = 3 * 255;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = image.pixel(x, y);
      best = std::min(best, std::abs(qRed(px) - colour.red()) + std::abs(qGreen(px) - colour.green()) +
                                std::abs(qBlue(px) - colour.blue()));
    }
  }
  return best;
}

TEST(SideBarItemRenderTest, TheGlyphIsTertiaryTextUntilHoveredThenSecondaryInEitherTheme) {
  theme::AppTheme& appTheme = theme::AppTheme::instance();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    const theme::CustomColor& palette = appTheme.color();
    SideBarItem item(ui::redirodoro::settings, [] {});
    EXPECT_EQ(item.size(), QSize(30, 30));
    const auto paint = [&] {
      QImage image(item.size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(palette.contentBackground);
      item.render(&image, {}, {}, QWidget::DrawChildren);
      return image;
    };
    const QImage idle = paint();
    QEnterEvent enter(QPointF(15, 15), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(&item, &enter);
    const QImage hovered = paint();
    const QColor ground = palette.contentBackground;
    EXPECT_LE(closest(idle, over(ground, palette.tertiaryText)), 6);
    EXPECT_GT(closest(idle, over(ground, palette.secondaryText)), 6);
    EXPECT_LE(closest(hovered, over(ground, palette.secondaryText)), 6);
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

class SideBarTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    nav = std::make_unique<MainLayoutNavigator>();
    sub = nav->barKeySubject().listen([this](const QString& key) { published << key; });
    nav->listen(nav.get(), [this] { ++notified; });
    bar = std::make_unique<SideBarContainer>(*nav, nullptr, std::vector<QWidget*>{});
    bar->resize(60, 800);
    bar->show();
  }

  void TearDown() override {
    bar.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<MainLayoutNavigator> nav;
  std::unique_ptr<SideBarContainer> bar;
  streams::Subscription sub;
  QStringList published;
  int notified = 0;
};

TEST_F(SideBarTest, AClickOnATabSwitchesAndTheActiveTabAgainDoesNothing) {
  SideBarTabs& tabs = bar->tabs();
  EXPECT_TRUE(tabs.showLabels());
  EXPECT_EQ(tabs.height(), 508);
  EXPECT_EQ(tabs.y(), 68);
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
  EXPECT_EQ(nav->activeBarKey(), QStringLiteral("market"));
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
  EXPECT_EQ(published, QStringList{QStringLiteral("market")});
  EXPECT_EQ(notified, 1);
  // Between tabs: nothing.
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(2, tabs.tabRect(3).top() - 5));
  EXPECT_EQ(published.size(), 1);
}

TEST_F(SideBarTest, HotKeysSwitchTabsCyclically) {
  struct Case {
    const char* active;
    const char* id;  // a tab's own key, or the bar's two
    const char* expected;
  };
  for (const Case& c : {Case{"custom", "toNextTab", "asset"}, Case{"asset", "toPreTab", "custom"},
                        Case{"zzz", "toNextTab", "asset"}, Case{"zzz", "toPreTab", "custom"},
                        Case{"market", "somethingElse", "market"}}) {
    nav->setActiveBarKey(QString::fromLatin1(c.active));
    bar->onBarHotKey(QString::fromLatin1(c.id));
    EXPECT_EQ(nav->activeBarKey(), QString::fromLatin1(c.expected)) << c.active << " " << c.id;
  }
  published.clear();
  bar->onTap(QStringLiteral("market"));  // already active
  EXPECT_TRUE(published.isEmpty());
}

TEST_F(SideBarTest, BoundHotKeysReachTheTabsAndTheBar) {
  using hot_keys::HotKey;
  auto& manager = hot_keys::HotKeysManager::instance();
  for (auto [id, key] : {std::pair{"toMarketTab", hot_keys::KeyCode::keyM}, std::pair{"toNextTab", hot_keys::KeyCode::keyN}}) {
    ASSERT_TRUE(QCoro::waitFor(manager.register_(HotKey(QString::fromLatin1(id), key,
                                                        hot_keys::KeyModifiers{hot_keys::KeyModifier::alt},
                                                        hot_keys::HotKeyScope::system)))
                    .isSuccess())
        << id;
  }
  manager.onHotKeyEvent(QStringLiteral("toMarketTab"));
  EXPECT_EQ(nav->activeBarKey(), QStringLiteral("market"));
  manager.onHotKeyEvent(QStringLiteral("toNextTab"));
  EXPECT_EQ(nav->activeBarKey(), QStringLiteral("trade"));
}

TEST_F(SideBarTest, EveryNewKeyRunsTheKeyHooksOnce) {
  QStringList first;
  int second = 0;
  SideBarContainer::addBarKeyHook([&first](const QString& key) { first << key; });
  SideBarContainer::addBarKeyHook([&second](const QString&) { ++second; });
  bar->onTap(QStringLiteral("trade"));
  bar->onTap(QStringLiteral("trade"));      // the active key: nothing
  nav->setActiveBarKey(QStringLiteral("trade"));
  nav->setActiveBarKey(QStringLiteral("home"), false);  // from another window: still a new key
  bar.reset();
  nav->setActiveBarKey(QStringLiteral("info"));  // no side bar: no hooks
  SideBarContainer::resetBarKeyHooksForTesting();
  EXPECT_EQ(first, (QStringList{QStringLiteral("trade"), QStringLiteral("home")}));
  EXPECT_EQ(second, 2);
}

TEST_F(SideBarTest, ALowBarHidesTheLabels) {
  bar->resize(60, 600);
  EXPECT_FALSE(bar->tabs().showLabels());
  EXPECT_EQ(bar->tabs().height(), 312);
  EXPECT_EQ(bar->tabs().tabRect(7).bottom(), 311);
}

}  // namespace
}  // namespace qorvi::module::main

namespace qorvi::module::main {
namespace {

// "/userAccount/account_login" as an action that keeps what it was given.
class AccountLoginRecorder final : public controller::Module {
public:
  explicit AccountLoginRecorder(std::shared_ptr<QList<QVariantMap>> calls) {
    defineFunction(QStringLiteral("/account_login"), [calls](QVariantMap arguments) -> QCoro::Task<QVariant> {
      calls->append(arguments);
      co_return QVariant();
    });
  }
};

class RecordingModules final : public controller::Modules {
public:
  std::shared_ptr<QList<QVariantMap>> calls = std::make_shared<QList<QVariantMap>>();
  std::shared_ptr<AccountLoginRecorder> account =
      define(QStringLiteral("/userAccount"), std::make_shared<AccountLoginRecorder>(calls));
};

class LogoutWidgetTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    controller::AppController::init({}, {}, nullptr, modules, key);
    accounts.updateCurrentAccount(nullptr);
    accounts.updateAccountList({});
  }
  void TearDown() override {
    accounts.updateCurrentAccount(nullptr);
    accounts.updateAccountList({});
    controller::AppController::resetInstance();
  }

  static void click(QWidget& entry) { QTest::mouseClick(&entry, Qt::LeftButton, {}, entry.rect().center()); }
  [[nodiscard]] std::optional<QString> toast() const {
    const auto& content = loading.content();
    return content ? content->status : std::nullopt;
  }

  providers::AccountManager& accounts = providers::AccountManager::shared();
  navigator::NavigatorKey key;
  navigator::Navigator mounted{&key};  // actions run only under a mounted navigator
  std::shared_ptr<RecordingModules> modules = std::make_shared<RecordingModules>();
  ui::LoadingController loading;
  test::ClickRecords records;
};

TEST_F(LogoutWidgetTest, WithoutAccountsTheEntryBindsThroughTheTradeLogin) {
  LogoutWidget entry(accounts);
  EXPECT_EQ(entry.mode(), LogoutWidget::Mode::bind);
  EXPECT_EQ(entry.btnContent(), QStringLiteral("绑定"));
  click(entry);
  ASSERT_TRUE(qorvi::test::waitUntil([this] { return !modules->calls->isEmpty(); }, 2000));
  ASSERT_EQ(modules->calls->size(), 1);
  EXPECT_EQ(modules->calls->first().value(QStringLiteral("state")).value<core::TradeLoginState>(),
            core::TradeLoginState::accountLogin);
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("loginTradeAccount")});
}

TEST_F(LogoutWidgetTest, AConfirmedLogoutSignsTheAccountOutLocallyWithToastAndReport) {
  LogoutWidget entry(accounts);
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("80001");
  account->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("session"), QStringLiteral("key"));
  accounts.updateAccountList({account});
  accounts.updateCurrentAccount(account);
  EXPECT_EQ(entry.mode(), LogoutWidget::Mode::logout);
  EXPECT_EQ(entry.btnContent(), QStringLiteral("登出"));

  entry.confirmLogout();
  EXPECT_FALSE(account->tradeSession.has_value());
  EXPECT_FALSE(account->secretKey.has_value());
  EXPECT_EQ(entry.mode(), LogoutWidget::Mode::login);
  EXPECT_EQ(entry.btnContent(), QStringLiteral("登录"));
  EXPECT_EQ(toast(), QStringLiteral("退出成功"));
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("logoutTradeAccount")});

  // The session went meanwhile: nothing to sign out, the toast and the report still come.
  loading.dismiss();
  records.clear();
  entry.confirmLogout();
  EXPECT_EQ(entry.mode(), LogoutWidget::Mode::login);
  EXPECT_EQ(toast(), QStringLiteral("退出成功"));
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("logoutTradeAccount")});

  // The login entry hands the current account to the trade login.
  click(entry);
  ASSERT_TRUE(qorvi::test::waitUntil([this] { return !modules->calls->isEmpty(); }, 2000));
  EXPECT_EQ(modules->calls->first().value(QStringLiteral("account")).value<providers::AccountPtr>(), account);
}

}  // namespace
}  // namespace qorvi::module::main
