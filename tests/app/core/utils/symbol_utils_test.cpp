#include "app/core/utils/symbol_badge.h"
#include "app/core/utils/symbol_utils.h"
#include "app/widgets/text/stock_tag.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_tag_style.h"
#include "app_theme/themes.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::core {
namespace {

TEST(SymbolUtils, TakesSymbolsApart) {
  struct Case {
    const char* symbol;
    const char* code;
    const char* abbr;
    MarketType market;
  };
  const Case cases[] = {
      {"BRK.B.us", "BRK.B", "us", MarketType::us}, {"00700", "00700", "00700", MarketType::hk},
      {"00700.", "00700", "00700.", MarketType::hk}, {"600000.SH", "600000", "SH", MarketType::sh},
      {"000001.sz", "000001", "sz", MarketType::sz}, {"7203.jp", "7203", "jp", MarketType::hk},
      {"00700.hk", "00700", "hk", MarketType::hk},   {"", "", "", MarketType::hk},
  };
  for (const auto& c : cases) {
    const QString s = QString::fromLatin1(c.symbol);
    EXPECT_EQ(SymbolUtils::code(s), QString::fromLatin1(c.code)) << c.symbol;
    EXPECT_EQ(SymbolUtils::marketAbbr(s), QString::fromLatin1(c.abbr)) << c.symbol;
    EXPECT_EQ(SymbolUtils::market(s), c.market) << c.symbol;
  }
}

TEST(SymbolUtils, RecognisesStockSymbols) {
  const std::pair<const char*, bool> cases[] = {
      {"7203.JP", true}, {"00700", false}, {"BP.uk", false}, {"D05.sg", true}, {"00700.", false}, {"a.b.HK", true},
  };
  for (const auto& [symbol, expected] : cases) EXPECT_EQ(SymbolUtils::isStock(QString::fromLatin1(symbol)), expected) << symbol;
  EXPECT_TRUE(SymbolUtils::isAllStock({}));
  EXPECT_FALSE(SymbolUtils::isAnyStock({}));
  EXPECT_FALSE(SymbolUtils::isAllStock({QStringLiteral("1.hk"), QStringLiteral("x")}));
  EXPECT_TRUE(SymbolUtils::isAnyStock({QStringLiteral("x"), QStringLiteral("1.hk")}));
}

TEST(SymbolUtils, AppendsHkOnlyWhenMissing) {
  EXPECT_EQ(SymbolUtils::symbolWithHk(QStringLiteral("00700")), QStringLiteral("00700.hk"));
  EXPECT_EQ(SymbolUtils::symbolWithHk(QStringLiteral("00700.hk")), QStringLiteral("00700.hk"));
  EXPECT_EQ(SymbolUtils::symbolWithHk(QStringLiteral("00700.HK")), QStringLiteral("00700.HK.hk"));
}

TEST(SymbolUtils, ColoursIconsAndAssets) {
  EXPECT_EQ(SymbolUtils::iconColor(QStringLiteral("1.SZ")), 0xFFDF6C6Eu);
  EXPECT_EQ(SymbolUtils::iconColor(QStringLiteral("AAPL.us")), 0xFF7594D0u);
  EXPECT_EQ(SymbolUtils::iconColor(QStringLiteral("7203.jp")), 0xFFA98EE0u);
  EXPECT_EQ(SymbolUtils::iconColorByCode(QStringLiteral("CNH")), 0xFFDF6C6Eu);
  EXPECT_EQ(SymbolUtils::iconColorByCode(QStringLiteral("jp")), 0xFF999999u);

  EXPECT_EQ(SymbolUtils::icon(QStringLiteral("000001.SZ")), char16_t(0xE640));
  EXPECT_EQ(SymbolUtils::icon(QStringLiteral("600000.sh")), char16_t(0xE6B7));
  EXPECT_EQ(SymbolUtils::icon(QStringLiteral("us")), char16_t(0xE624));
  EXPECT_EQ(SymbolUtils::icon(QStringLiteral("00700.hk")), char16_t(0xE624));

  EXPECT_EQ(SymbolUtils::assets(QStringLiteral("OTC-BC")), QStringLiteral("assets/images/OTC-BC.svg"));
  EXPECT_EQ(SymbolUtils::assets(QStringLiteral("hk")), std::nullopt);
  EXPECT_EQ(SymbolUtils::currencySvgPath(QStringLiteral("HKD")), QStringLiteral("assets/images/currency_hkd.svg"));
  EXPECT_EQ(SymbolUtils::currencySvgPath(QStringLiteral("jp")), std::nullopt);
}

TEST(SymbolUtils, MarketColoursAreTheStockTagsOwn) {
  const std::pair<const char*, MarketType> cases[] = {
      {"00700.hk", MarketType::hk}, {"AAPL.us", MarketType::us}, {"600000.sh", MarketType::sh}, {"1.sz", MarketType::sz}};
  for (const auto& [symbol, market] : cases) {
    EXPECT_EQ(SymbolUtils::iconColor(QString::fromLatin1(symbol)), ui::stockTagLook(market).background.rgba()) << symbol;
  }
}

TEST(SymbolUtils, APaintedTextTagLiesOnTheHongKongGroundInEitherTheme) {
  for (const bool light : {true, false}) {
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    QImage image(48, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      SymbolUtils::paintMarketTag(p, QPointF(2, 2), QStringLiteral("SAP.de"));
    }
    // Left of the text, clear of the rounded corners.
    EXPECT_EQ(image.pixelColor(2, 7), theme::marketTagStyle().hkBg) << light;
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

SymbolBadge* badgeIn(QWidget* w) {
  if (auto* b = qobject_cast<SymbolBadge*>(w)) return b;
  return w->findChild<SymbolBadge*>();
}

TEST(SymbolUtils, MarketTagUsesImageElseTextBadge) {
  std::unique_ptr<QWidget> otc(SymbolUtils::marketTag(QStringLiteral("X.otc-bc")));
  ASSERT_NE(badgeIn(otc.get()), nullptr);
  EXPECT_TRUE(badgeIn(otc.get())->isImage());
  EXPECT_EQ(badgeIn(otc.get())->imagePath(), QStringLiteral("assets/images/OTC-BC.svg"));
  EXPECT_EQ(otc->sizeHint().height(), 10);

  std::unique_ptr<QWidget> de(SymbolUtils::marketTag(QStringLiteral("SAP.de")));
  auto* text = badgeIn(de.get());
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->isImage());
  EXPECT_EQ(text->badgeText(), QStringLiteral("DE"));
  EXPECT_EQ(text->background().rgba(), 0xFFA98EE0u);
  EXPECT_EQ(de->sizeHint().height(), 10);
}

TEST(SymbolUtils, StockTagShowsCurrencyImageOrGreyBadge) {
  std::unique_ptr<QWidget> hk(SymbolUtils::stockTag(QStringLiteral("00700.hk")));
  ASSERT_NE(badgeIn(hk.get()), nullptr);
  EXPECT_EQ(badgeIn(hk.get())->imagePath(), QStringLiteral("assets/images/currency_hk.svg"));
  EXPECT_TRUE(badgeIn(hk.get())->isImage());

  QFont bold;
  bold.setBold(true);
  std::unique_ptr<QWidget> jp(SymbolUtils::stockTag(QStringLiteral("7203.jp"), TagTextStyle{bold, QColor(Qt::red)}, true));
  auto* badge = badgeIn(jp.get());
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->isImage());
  EXPECT_EQ(badge->badgeText(), QStringLiteral("JP"));
  EXPECT_EQ(badge->background().rgba(), 0xFF999999u);
  EXPECT_EQ(badge->textColor(), QColor(Qt::white));
  EXPECT_EQ(badge->background(), theme::marketTagStyle().otherBg);
  auto* code = jp->findChild<QLabel*>(QStringLiteral("stockTagCode"));
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->text(), QStringLiteral("7203"));
  EXPECT_EQ(code->font().pixelSize(), 11);
  EXPECT_TRUE(code->font().bold());  // the caller's style wins where it says something

  std::unique_ptr<QWidget> none(SymbolUtils::stockTag(std::nullopt));
  EXPECT_EQ(badgeIn(none.get()), nullptr);
  std::unique_ptr<QWidget> noCode(SymbolUtils::stockTag(QStringLiteral("1.us")));
  EXPECT_EQ(noCode->findChild<QLabel*>(), nullptr);
}

}  // namespace
}  // namespace qorvi::core
