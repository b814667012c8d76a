// The IPO label as it draws in both themes: the name in the primary text
// colour at its size, the market icon in violet in a 20-px slot, then the code
// in the tertiary colour; a symbol without a dot keeps its whole text.
#include "app/core/utils/symbol_utils.h"
#include "app/module/ipo/widgets/stock_info_widget.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using qorvi::test::countNear;

// A theme colour as it lands on the background (dark texts are white with alpha).
QColor over(const QColor& c, const QColor& bg) {
  const qreal a = c.alphaF();
  return QColor::fromRgbF(c.redF() * a + bg.redF() * (1 - a), c.greenF() * a + bg.greenF() * (1 - a),
                          c.blueF() * a + bg.blueF() * (1 - a));
}

class IpoStockInfoWidget : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }

  static QImage grab(StockInfoWidget& w) {
    w.resize(w.sizeHint().expandedTo(QSize(160, 0)));
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(colours().background);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }
};

TEST_P(IpoStockInfoWidget, NameAboveIconAndCode) {
  StockInfoWidget w(QStringLiteral("腾讯控股"), QStringLiteral("00700.hk"));
  EXPECT_EQ(w.nameFontSize(), 20);
  const QImage image = grab(w);

  const std::vector<test::PaintedText> painted = test::paintedTexts(&w);
  // The icon is a glyph of the icon font or its drawn stand-in: found by its pixels.
  ASSERT_GE(painted.size(), 2u);
  EXPECT_EQ(painted.front().text, QStringLiteral("腾讯控股"));
  EXPECT_EQ(painted.back().text, QStringLiteral("00700"));
  EXPECT_EQ(w.iconGlyph(), core::SymbolUtils::kDefaultIcon);
  // 15 px above the name; the code starts after the icon's 20-px slot, below the name.
  EXPECT_GE(painted.front().rect.top(), 15 - 1);
  EXPECT_NEAR(painted.back().rect.left(), 20, 0.5);
  EXPECT_GE(painted.back().rect.top(), painted.front().rect.bottom() - 1);
  // 15 px below the row.
  EXPECT_GE(w.sizeHint().height() - painted.back().rect.bottom(), 15 - 1);

  const QRect nameArea = painted.front().rect.toAlignedRect().intersected(image.rect());
  const QRect iconArea = QRect(0, painted.back().rect.toAlignedRect().top(), 20, 14).intersected(image.rect());
  const QRect codeArea = painted.back().rect.toAlignedRect().intersected(image.rect());
  EXPECT_GT(countNear(image, nameArea, over(colours().primaryText, colours().background)), 10);
  EXPECT_GT(countNear(image, iconArea, QColor::fromRgba(0xFFA98EE0)), 3);
  EXPECT_GT(countNear(image, codeArea, over(colours().tertiaryText, colours().background)), 3);
  EXPECT_EQ(countNear(image, codeArea, over(colours().primaryText, colours().background), 10), 0);
}

TEST_P(IpoStockInfoWidget, SymbolWithoutDotShowsItWholeWithDefaultIcon) {
  struct Case {
    const char* symbol;
    const char* code;
    char16_t icon;
  };
  const Case cases[] = {
      {"09988", "09988", core::SymbolUtils::kDefaultIcon},
      {"AAPL.us", "AAPL", core::SymbolUtils::kUsIcon},
      {"BRK.B.us", "BRK.B", core::SymbolUtils::kUsIcon},
      {"600519.sh", "600519", core::SymbolUtils::kShIcon},
  };
  for (const Case& c : cases) {
    StockInfoWidget w(QStringLiteral("--"), QString::fromLatin1(c.symbol), 15);
    grab(w);
    const QStringList texts = test::textsOf(test::paintedTexts(&w));
    ASSERT_FALSE(texts.isEmpty()) << c.symbol;
    EXPECT_EQ(w.iconGlyph(), c.icon) << c.symbol;
    EXPECT_EQ(texts.back(), QString::fromLatin1(c.code)) << c.symbol;
  }
}

TEST_P(IpoStockInfoWidget, GivenNameSizeSetsTheLine) {
  StockInfoWidget big(QStringLiteral("美团-W"), QStringLiteral("03690.hk"));
  StockInfoWidget small(QStringLiteral("美团-W"), QStringLiteral("03690.hk"), 15);
  grab(big);
  grab(small);
  const auto bigName = test::paintedTexts(&big).at(0).rect;
  const auto smallName = test::paintedTexts(&small).at(0).rect;
  EXPECT_GT(bigName.height(), smallName.height());
  EXPECT_GT(big.sizeHint().height(), small.sizeHint().height());
  EXPECT_GT(bigName.width(), smallName.width());
}

INSTANTIATE_TEST_SUITE_P(Themes, IpoStockInfoWidget, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::ipo
