#include "app/module/main/pages/desktop_main_layout/side_bar/message_icon_item.h"
#include "app/module/utils/trade/widgets/currency_switch.h"
#include "app/module/utils/trade/widgets/message_icon.h"
#include "app/module/utils/trade/widgets/trade_app_bar.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "app/providers/account_manager.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/sheet/qorv_sheet.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/themes.h"
#include "app/widgets/dialog/show_dialog.h"
#include "dialog_fixture.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

// Text is antialiased: its core pixels come within a few steps of the colour.
// A translucent text colour as it lands on an opaque background.
QColor over(const QColor& c, const QColor& background) {
  const double a = c.alphaF();
  return QColor::fromRgbF(float(c.redF() * a + background.redF() * (1 - a)), float(c.greenF() * a + background.greenF() * (1 - a)),
                          float(c.blueF() * a + background.blueF() * (1 - a)));
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 && std::abs(a.blue() - b.blue()) <= 12;
}

using providers::AccountManager;
using providers::AccountPtr;

AccountPtr makeAccount(const QString& no, const QString& alias, std::optional<QString> type, bool signedIn) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = no;
  a->accountAlias = alias;
  a->accountType = std::move(type);
  if (signedIn) a->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("session-") + no, QStringLiteral("key"));
  return a;
}

class TradeAppBarTest : public test::DialogWindowTest {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    accounts.updateAccountList({});
    accounts.updateCurrentAccount(nullptr);
    AccountManager::Hooks hooks;
    hooks.invokeAction = [this](QString path, QVariantMap arguments) -> QCoro::Task<QVariant> {
      invoked << path;
      invokedAccount = arguments.value(QStringLiteral("account")).value<AccountPtr>();
      co_return QVariant(false);
    };
    AccountManager::setHooks(hooks);
    test::DialogWindowTest::SetUp();
  }
  void TearDown() override {
    accounts.updateAccountList({});
    accounts.updateCurrentAccount(nullptr);
    AccountManager::setHooks({});
    providers::UserManager::shared().resetForTesting();
  }

  [[nodiscard]] ui::QORVSheet* sheet() const {
    for (auto* s : window.findChildren<ui::QORVSheet*>()) {
      if (ui::DialogContext::of(s).isActive()) return s;
    }
    return nullptr;
  }
  [[nodiscard]] QList<ui::QORVSheetAction*> rows() const {
    ui::QORVSheet* s = sheet();
    return s ? s->findChildren<ui::QORVSheetAction*>() : QList<ui::QORVSheetAction*>();
  }
  void tapAccount(TradeAppBar& bar) {
    QTest::mouseClick(bar.accountBlock(), Qt::LeftButton, {}, QPoint(4, bar.accountBlock()->height() / 2));
  }

  std::unique_ptr<theme::AppTheme> appTheme;
  AccountManager& accounts = AccountManager::shared();
  ui::LoadingController loading;
  QStringList invoked;
  AccountPtr invokedAccount;
};

TEST_F(TradeAppBarTest, WithoutAnAccountTheBarShowsThePlaceholders) {
  TradeAppBar bar({.showActions = true}, home);
  EXPECT_EQ(bar.alias(), QStringLiteral("未登录"));
  EXPECT_EQ(bar.number(), QStringLiteral("0000"));
  EXPECT_TRUE(bar.tag().isEmpty());
  EXPECT_FALSE(bar.switchAllowed());
  EXPECT_EQ(bar.height(), 44);
  EXPECT_EQ(TradeAppBar::preferredSize().height(), 50);
  ASSERT_NE(bar.messageIcon(), nullptr);
  ASSERT_NE(bar.searchIcon(), nullptr);
  TradeAppBar compact({.compact = true}, home);
  EXPECT_EQ(compact.messageIcon(), nullptr);
  EXPECT_EQ(compact.logo(), nullptr);
}

TEST_F(TradeAppBarTest, TagIsTheFirstTwoCharactersOfTheAccountType) {
  struct Case {
    std::optional<QString> type;
    const char* tag;
  };
  const Case cases[] = {{QStringLiteral("2"), "孖展"}, {QStringLiteral("1"), "现金"}, {std::nullopt, ""}};
  TradeAppBar bar({}, home);
  for (const Case& c : cases) {
    AccountPtr a = makeAccount(QStringLiteral("80000001"), QStringLiteral("主账户"), c.type, true);
    accounts.updateAccountList({a});
    accounts.updateCurrentAccount(a);
    EXPECT_EQ(bar.tag(), QString::fromUtf8(c.tag)) << c.tag;
    EXPECT_EQ(bar.alias(), QStringLiteral("主账户"));
    EXPECT_EQ(bar.number(), QStringLiteral("80000001"));
  }
}

TEST_F(TradeAppBarTest, SwitchingNeedsTwoAccountsAndNoDisabling) {
  AccountPtr a = makeAccount(QStringLiteral("80000001"), QStringLiteral("A"), QStringLiteral("1"), true);
  accounts.updateAccountList({a});
  accounts.updateCurrentAccount(a);
  TradeAppBar bar({}, home);
  bar.setGeometry(0, 0, 600, 44);
  bar.show();
  EXPECT_FALSE(bar.switchAllowed());
  tapAccount(bar);
  EXPECT_EQ(routeCount(), 1u);  // one account: nothing opens

  AccountPtr b = makeAccount(QStringLiteral("80000002"), QStringLiteral("B"), QStringLiteral("2"), true);
  accounts.updateAccountList({a, b});
  EXPECT_TRUE(bar.switchAllowed());
  bar.setSwitchDisabled(true);
  EXPECT_FALSE(bar.switchAllowed());
  tapAccount(bar);
  EXPECT_EQ(routeCount(), 1u);
  bar.setSwitchDisabled(false);
  tapAccount(bar);
  ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr; }, 3000));
  const QList<ui::QORVSheetAction*> r = rows();
  ASSERT_EQ(r.size(), 2);
  QStringList texts;
  for (auto* row : r) texts << row->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("A (80000001)")));
  EXPECT_TRUE(texts.contains(QStringLiteral("B (80000002)")));
  for (auto* row : r) EXPECT_EQ(row->isPrimary(), row->text().startsWith(u'A'));
}

TEST_F(TradeAppBarTest, TheSheetSwitchesToASignedInAccountAndLogsInAnother) {
  AccountPtr a = makeAccount(QStringLiteral("80000001"), QStringLiteral("A"), QStringLiteral("1"), true);
  AccountPtr b = makeAccount(QStringLiteral("80000002"), QStringLiteral("B"), QStringLiteral("1"), true);
  AccountPtr c = makeAccount(QStringLiteral("80000003"), QStringLiteral("C"), QStringLiteral("1"), false);
  accounts.updateAccountList({a, b, c});
  accounts.updateCurrentAccount(a);
  providers::UserManager::shared().updateSession(QStringLiteral("user-session"), std::nullopt, std::nullopt);
  TradeAppBar bar({.compact = true}, home);
  bar.setGeometry(0, 0, 600, 32);
  bar.show();

  const auto open = [&] {
    tapAccount(bar);
    return test::waitUntil([&] { return sheet() != nullptr; }, 3000);
  };
  const auto row = [&](const QString& prefix) -> ui::QORVSheetAction* {
    for (auto* r : rows()) {
      if (r->text().startsWith(prefix)) return r;
    }
    return nullptr;
  };
  ASSERT_TRUE(open());
  // The current account: nothing changes, the sheet stays.
  QTest::mouseClick(row(QStringLiteral("A")), Qt::LeftButton);
  EXPECT_EQ(accounts.account()->accountNo, QStringLiteral("80000001"));
  EXPECT_NE(sheet(), nullptr);
  // Another signed-in account becomes current and the sheet closes.
  QTest::mouseClick(row(QStringLiteral("B")), Qt::LeftButton);
  EXPECT_EQ(accounts.account()->accountNo, QStringLiteral("80000002"));
  ASSERT_TRUE(loading.content().has_value());
  EXPECT_EQ(loading.content()->status.value_or(QString()), QStringLiteral("已切换至账号80000002"));
  ASSERT_TRUE(test::waitUntil([&] { return sheet() == nullptr; }, 3000));
  EXPECT_TRUE(invoked.isEmpty());
  // One that is not signed in: the sheet closes and its trade login starts.
  ASSERT_TRUE(open());
  QTest::mouseClick(row(QStringLiteral("C")), Qt::LeftButton);
  ASSERT_TRUE(test::waitUntil([&] { return sheet() == nullptr && !invoked.isEmpty(); }, 3000));
  EXPECT_EQ(invoked, QStringList{AccountManager::kTradeLoginAction});
  ASSERT_TRUE(invokedAccount);
  EXPECT_EQ(invokedAccount->accountNo, QStringLiteral("80000003"));
  EXPECT_EQ(accounts.account()->accountNo, QStringLiteral("80000002"));
}

void setUnread(int account, int order, int system, int extension) {
  auto& messages = providers::MessageCenterViewModel::shared();
  messages.onDataShared(Json{{"accountNoticeCount", account},
                             {"orderNoticeCount", order},
                             {"systemCount", system},
                             {"extensionCount", extension}});
  messages.notifyListeners();
}

TEST_F(TradeAppBarTest, BadgeCountsArePaintedAsThePartSays) {
  struct Case {
    int count;
    bool badge;
    bool circle;
    qreal beyond;
  };
  const Case cases[] = {{0, false, false, 0}, {9, true, true, 8}, {10, true, false, 8}, {99, true, false, 8},
                        {100, true, false, 16}};
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    for (const Case& c : cases) {
      ui::BadgeIcon icon({.icon = 0xE6CF, .count = c.count, .size = 22, .margin = QMargins(0, 0, 16, 0)});
      icon.resize(icon.sizeHint());
      const QImage shot = icon.grab().toImage();
      shot.save(QStringLiteral("badge_%1_%2.png").arg(type->name()).arg(c.count));
      const QRectF box = icon.badgeRect();
      EXPECT_EQ(box.isEmpty(), !c.badge) << c.count;
      if (!c.badge) {
        // No red anywhere.
        bool red = false;
        for (int x = 0; x < shot.width(); ++x)
          for (int y = 0; y < shot.height(); ++y) red |= shot.pixelColor(x, y).rgb() == QColor(0xF5, 0x43, 0x45).rgb();
        EXPECT_FALSE(red);
        continue;
      }
      const QRectF iconBox = icon.iconBox();
      EXPECT_DOUBLE_EQ(box.top(), iconBox.top() - 6) << c.count;
      EXPECT_DOUBLE_EQ(box.right(), iconBox.right() + c.beyond) << c.count;
      EXPECT_EQ(c.circle, qFuzzyCompare(box.width(), box.height())) << c.count;
      // The fill just inside the left edge, at mid height: red in both themes.
      EXPECT_EQ(shot.pixelColor(QPoint(int(box.left() + 2), int(box.center().y()))).rgb(), QColor(0xF5, 0x43, 0x45).rgb())
          << c.count;
      // A circle leaves its bounding box's corner clear; a rounded one with radius 8 too.
      EXPECT_NE(shot.pixelColor(QPoint(int(box.left()), int(box.top()))).rgb(), QColor(0xF5, 0x43, 0x45).rgb());
    }
  }
}

TEST_F(TradeAppBarTest, BothMessageIconsShowTheUnreadTotal) {
  MessageIcon icon(home);
  main::MessageIconItem sideBar(providers::MessageCenterViewModel::shared());
  setUnread(3, 2, 0, 1);
  EXPECT_EQ(icon.count(), 6);
  EXPECT_EQ(sideBar.count(), 6);
  EXPECT_EQ(sideBar.badge()->count(), 6);
  // The side bar's entry is wide enough that even "99+" is not cut off, and
  // narrower than the side bar.
  setUnread(100, 0, 0, 0);
  EXPECT_TRUE(QRectF(sideBar.rect()).contains(sideBar.badge()->badgeRect()));
  EXPECT_LE(sideBar.width(), 60);
  setUnread(0, 0, 0, 0);
  EXPECT_EQ(icon.count(), 0);
  EXPECT_EQ(sideBar.count(), 0);
}

TEST_F(TradeAppBarTest, SignedOutMessageTapAsksForTheLogin) {
  QStringList userActions;
  providers::UserManager::Hooks hooks;
  hooks.invokeAction = [&](QString path, QVariantMap) -> QCoro::Task<QVariant> {
    userActions << path;
    co_return QVariant(false);
  };
  providers::UserManager::setHooks(hooks);
  MessageIcon icon(home);
  icon.resize(icon.sizeHint());
  icon.show();
  QTest::mouseClick(icon.badge(), Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_TRUE(test::waitUntil([&] { return userActions.size() == 1; }, 3000));
  providers::UserManager::setHooks({});
}

TEST_F(TradeAppBarTest, RendersBothFormsInBothThemes) {
  AccountPtr a = makeAccount(QStringLiteral("80000001"), QStringLiteral("主账户"), QStringLiteral("2"), true);
  AccountPtr b = makeAccount(QStringLiteral("80000002"), QStringLiteral("副账户"), QStringLiteral("1"), true);
  accounts.updateAccountList({a, b});
  accounts.updateCurrentAccount(a);
  setUnread(3, 2, 0, 1);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    QWidget panel;
    panel.resize(480, 90);
    auto* full = new TradeAppBar({.showActions = true}, &panel);
    full->setGeometry(0, 0, 480, 44);
    auto* compact = new TradeAppBar({.compact = true}, &panel);
    compact->setGeometry(0, 54, 480, 32);
    panel.show();
    QTest::qWait(700);  // the badge's entrance settles
    const QImage shot = panel.grab().toImage();
    shot.save(QStringLiteral("trade_app_bar_%1.png").arg(type->name()));
    EXPECT_EQ(shot.pixelColor(470, 2).rgb(), palette.background.rgb()) << type->name().toStdString();
    // The message badge is up with 6, red.
    ui::BadgeIcon* badge = full->messageIcon()->badge();
    const QPoint red = badge->mapTo(&panel, QPoint(int(badge->badgeRect().left() + 2), int(badge->badgeRect().center().y())));
    EXPECT_EQ(shot.pixelColor(red).rgb(), QColor(0xF5, 0x43, 0x45).rgb());
    // Account text in the primary text colour in both forms.
    const auto ink = [&](QWidget* w, const QColor& c) {
      int n = 0;
      const QRect r(w->mapTo(&panel, QPoint(0, 0)), w->size());
      for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) n += near(shot.pixelColor(x, y), over(c, palette.background)) ? 1 : 0;
      return n;
    };
    EXPECT_GT(ink(full->accountBlock(), palette.primaryText), 10);
    EXPECT_GT(ink(compact->accountBlock(), palette.primaryText), 10);
    // The margin tag's border in the primary colour.
    EXPECT_GT(ink(full->accountBlock(), palette.primary), 3);
  }
}

TEST_F(TradeAppBarTest, TheNewGlyphsDrawSomething) {
  for (char32_t cp : {TradeAppBar::kArrowGlyph, TradeAppBar::kSearchGlyph, TradeAppBar::kThemeGlyph, MessageIcon::kGlyph}) {
    EXPECT_TRUE(theme::hasIconGlyph(cp)) << std::hex << unsigned(cp);
  }
}

class FakeTradePanelCard final : public TradePanelCardHost {
public:
  [[nodiscard]] QString actionId() const override { return QStringLiteral("trade_panel"); }
  [[nodiscard]] core::CurrencyType currency() const override { return _currency; }
  void updateAssetId(QWidget*, const QString&) override {}
  void switchCurrency(QWidget*, core::CurrencyType c) override { _currency = c; }
  core::CurrencyType _currency = core::CurrencyType::USD;
};

TEST_F(TradeAppBarTest, CurrencySwitchReadsTheCardOrTheAccount) {
  CurrencySwitch plain(std::nullopt, home);
  EXPECT_EQ(plain.currency(), core::CurrencyType::HKD);  // no account
  EXPECT_EQ(plain.titleColor(), QColor(255, 255, 255, 204));
  CurrencySwitch coloured(QColor(Qt::black), home);
  EXPECT_EQ(coloured.titleColor(), QColor(Qt::black));
  AccountPtr a = makeAccount(QStringLiteral("80000001"), QStringLiteral("A"), QStringLiteral("1"), true);
  a->currencyType = QStringLiteral("CNY");
  accounts.updateAccountList({a});
  accounts.updateCurrentAccount(a);
  EXPECT_EQ(plain.currency(), core::CurrencyType::CNY);
  EXPECT_EQ(plain.container()->currency(), core::CurrencyType::CNY);

  FakeTradePanelCard card;
  auto* scope = new QWidget(home);
  state::ProviderScope::of(scope).provide<TradePanelCardHost>(&card);
  auto* inCard = new CurrencySwitch(std::nullopt, scope);
  EXPECT_EQ(inCard->currency(), core::CurrencyType::USD);
  inCard->switchTo(core::CurrencyType::HKD);
  EXPECT_EQ(card._currency, core::CurrencyType::HKD);
  EXPECT_EQ(inCard->currency(), core::CurrencyType::HKD);
  // The account's own currency is left as it was.
  EXPECT_EQ(accounts.account()->currencyType, QStringLiteral("CNY"));
  EXPECT_DOUBLE_EQ(inCard->pillRect().width(), 53);
  EXPECT_DOUBLE_EQ(inCard->pillRect().height(), 20);
}

// On a card's red face, both themes: the label in white at 80 %, the pill
// with the card's currency; a click opens the menu under it and a pick goes
// to the card.
TEST_F(TradeAppBarTest, CurrencySwitchDrawsAndSwitchesThroughItsMenu) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    FakeTradePanelCard card;
    overlay::OverlayHost host;
    host.resize(360, 260);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    const QColor cardRed(0xE8, 0x3A, 0x3A);
    pal.setColor(QPalette::Window, cardRed);
    page->setPalette(pal);
    host.setContent(page);
    state::ProviderScope::of(page).provide<TradePanelCardHost>(&card);
    auto* sw = new CurrencySwitch(std::nullopt, page);
    sw->move(20, 20);
    sw->resize(sw->sizeHint());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QImage shot = page->grab().toImage();
    shot.save(QStringLiteral("currency_switch_%1.png").arg(type->name()));
    int labelInk = 0;
    const QRect label = sw->labelRect().toRect().translated(sw->pos());
    for (int x = label.left(); x <= label.right(); ++x)
      for (int y = label.top(); y <= label.bottom(); ++y)
        labelInk += near(shot.pixelColor(x, y), over(QColor(255, 255, 255, 204), cardRed)) ? 1 : 0;
    EXPECT_GT(labelInk, 10) << type->name().toStdString();
    EXPECT_EQ(qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(sw)).contains(QStringLiteral("USD")), true);

    const QPoint pill = sw->pillRect().center().toPoint();
    QWidget* under = sw->childAt(pill);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(sw, pill));
    CurrencyMenuPanel* menu = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (menu = host.findChild<CurrencyMenuPanel*>()) != nullptr; }, 2000));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rowRect(0).center().toPoint());  // HKD
    ASSERT_TRUE(test::waitUntil([&] { return card._currency == core::CurrencyType::HKD; }, 2000));
    EXPECT_EQ(sw->container()->currency(), core::CurrencyType::HKD);
  }
}

}  // namespace
}  // namespace qorvi::module::trade
