// The current trade account's label in both themes: badge, alias and number
// ("--" when absent), accent and main colours only while signed in for
// trading, and the switch glyph only with the switch asked for and more than
// one bound account.
#include "app/module/utils/user_account/account_info_widget.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/account_info_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;

AccountPtr account(const char* no, const char* alias, std::optional<QString> type, bool signedIn) {
  auto a = std::make_shared<Account>();
  a->accountNo = QString::fromLatin1(no);
  a->accountAlias = QString::fromUtf8(alias);
  a->accountType = std::move(type);
  if (signedIn) a->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("s-") + a->accountNo);
  return a;
}

class AccountInfoWidgetTest : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    AccountManager::shared().updateAccountList({});
    AccountManager::shared().updateCurrentAccount(nullptr);
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  static void use(QList<AccountPtr> list) {
    AccountManager::shared().updateAccountList(list);
    AccountManager::shared().updateCurrentAccount(list.isEmpty() ? nullptr : list.first());
  }
  static QImage grab(AccountInfoWidget& w) {
    w.resize(w.sizeHint().expandedTo(QSize(240, 0)));
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(theme::AppTheme::of(nullptr).color().background);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }
  static QColor over(const QColor& c) {
    const QColor bg = theme::AppTheme::of(nullptr).color().background;
    const qreal k = c.alphaF();
    return QColor::fromRgbF(c.redF() * k + bg.redF() * (1 - k), c.greenF() * k + bg.greenF() * (1 - k),
                            c.blueF() * k + bg.blueF() * (1 - k));
  }
  static int distance(const QColor& x, const QColor& y) {
    return std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) + std::abs(x.blue() - y.blue());
  }
  // Whether the area's ink (its pixel farthest from the background) is nearer
  // `colour` than `other`.
  static bool inked(const QImage& image, const QRectF& area, const QColor& colour, const QColor& other) {
    const QColor bg = theme::AppTheme::of(nullptr).color().background;
    QColor ink = bg;
    const QRect r = area.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if (distance(image.pixelColor(x, y), bg) > distance(ink, bg)) ink = image.pixelColor(x, y);
      }
    }
    return distance(ink, bg) > 40 && distance(ink, over(colour)) < distance(ink, over(other));
  }
};

TEST_P(AccountInfoWidgetTest, TextsByAccountType) {
  struct Case {
    std::optional<QString> type;
    const char* badge;
  };
  for (const Case& c : {Case{QStringLiteral("1"), "现金"}, Case{QStringLiteral("2"), "孖展"}, Case{std::nullopt, "证券"}}) {
    use({account("80000001", "主账户", c.type, true)});
    AccountInfoWidget w(false);
    EXPECT_EQ(w.badgeText(), QString::fromUtf8(c.badge));
    EXPECT_EQ(w.aliasText(), QStringLiteral("主账户"));
    EXPECT_EQ(w.numberText(), QStringLiteral("80000001"));
  }
  use({account("80000002", "", QStringLiteral("1"), false)});
  AccountInfoWidget w(false);
  EXPECT_EQ(w.aliasText(), QStringLiteral("--"));
  use({});
  EXPECT_EQ(w.badgeText(), QString());
  EXPECT_EQ(w.numberText(), QStringLiteral("--"));
}

TEST_P(AccountInfoWidgetTest, SignedInIsAccentAndMainSignedOutIsGrey) {
  const theme::AccountInfoStyle s = theme::AccountInfoStyle::build(theme::AppTheme::of(nullptr).color());
  const AccountPtr a = account("80000001", "主账户", QStringLiteral("2"), true);
  use({a});
  AccountInfoWidget w(false);
  QImage image = grab(w);
  // The badge sits first; the number after it.
  const QRectF badge(0, 0, 30, w.height());
  const QRectF number(w.sizeHint().width() - 40, 0, 40, w.height());
  EXPECT_TRUE(w.isSignedIn());
  EXPECT_TRUE(inked(image, badge, s.accent, s.signedOut));
  EXPECT_TRUE(inked(image, number, s.text, s.signedOut));

  a->logout();
  AccountManager::shared().notifyListeners();
  image = grab(w);
  EXPECT_FALSE(w.isSignedIn());
  EXPECT_TRUE(inked(image, badge, s.signedOut, s.accent));
  EXPECT_TRUE(inked(image, number, s.signedOut, s.text));
}

TEST_P(AccountInfoWidgetTest, SwitchGlyphOnlyWhenAskedForAndMoreThanOneAccount) {
  use({account("80000001", "A", QStringLiteral("1"), true)});
  AccountInfoWidget with(true);
  AccountInfoWidget without(false);
  EXPECT_FALSE(with.showsSwitchGlyph());
  EXPECT_TRUE(with.switchRect().isEmpty());
  use({account("80000001", "A", QStringLiteral("1"), true), account("80000002", "B", QStringLiteral("2"), false)});
  EXPECT_TRUE(with.showsSwitchGlyph());
  EXPECT_FALSE(with.switchRect().isEmpty());
  EXPECT_FALSE(without.showsSwitchGlyph());
  EXPECT_GT(with.sizeHint().width(), without.sizeHint().width());
  const theme::AccountInfoStyle s = theme::AccountInfoStyle::build(theme::AppTheme::of(nullptr).color());
  const QImage image = grab(with);
  EXPECT_TRUE(inked(image, with.switchRect(), s.text, s.signedOut));
}

INSTANTIATE_TEST_SUITE_P(Themes, AccountInfoWidgetTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module
