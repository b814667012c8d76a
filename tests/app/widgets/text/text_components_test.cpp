#include "app/widgets/text/flex_text.h"
#include "app/widgets/text/stock_tag.h"
#include "app/widgets/text/text_common.h"
#include "app/widgets/widget_events.h"
#include "support/test_support.h"

#include "app/core/utils/symbol_badge.h"
#include "app_theme/app_theme.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

QString lines(int n) {
  QStringList out;
  for (int i = 1; i <= n; ++i) out << QStringLiteral("line %1").arg(i);
  return out.join(QLatin1Char('\n'));
}

TEST(TextCommon, ShowsMarkupAsTypedAndElidesLongText) {
  TextCommon hostile(QStringLiteral("<b>x</b>"), 14);
  hostile.resize(400, 20);
  EXPECT_EQ(hostile.shownText(), QStringLiteral("<b>x</b>"));

  TextCommon script(QStringLiteral("<img src=x onerror=alert(1)><a href='y'>z</a>"), 14);
  script.resize(2000, 20);
  EXPECT_EQ(script.shownText(), script.text());

  const QString longText = QString(5000, QLatin1Char('W'));
  TextCommon elided(longText, 14);
  elided.resize(120, 20);
  const QString shown = elided.shownText();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LT(shown.size(), 100);

  TextCommon twoLines(QStringLiteral("a\nb"), 14);
  twoLines.resize(400, 20);
  EXPECT_FALSE(twoLines.shownText().contains(QLatin1Char('\n')));  // one line only
}

TEST(TextCommon, ColourFromTheThemeOrTheSurroundingPalette) {
  QWidget row;
  QPalette palette = row.palette();
  palette.setColor(QPalette::WindowText, QColor(Qt::darkCyan));
  row.setPalette(palette);
  auto* inherited = new TextCommon(QStringLiteral("关于我们"), 14, {}, &row);
  auto* themed = new TextCommon(QStringLiteral("关于我们"), 14, ThemedColor::named(theme::ColorType::remarksText), &row);
  EXPECT_EQ(inherited->colorNow(), QColor(Qt::darkCyan));
  EXPECT_EQ(themed->colorNow(), theme::AppTheme::of(themed).color().remarksText);
  EXPECT_EQ(themed->textFont().pixelSize(), 14);
}

class FlexTextTest : public testing::Test {
protected:
  QWidget window;
  FlexText* text = nullptr;

  void make(const QString& content, int width = 400) {
    auto* layout = new QVBoxLayout(&window);
    text = new FlexText(content);
    layout->addWidget(text);
    layout->addStretch();
    window.resize(width, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
};

TEST_F(FlexTextTest, ExactlyFourLinesShowNoToggle) {
  make(lines(4));
  EXPECT_FALSE(text->showsToggle());
  EXPECT_EQ(text->shownLines().size(), 4);
  EXPECT_FALSE(text->toggleWidget()->isVisible());
}

TEST_F(FlexTextTest, OneLineMoreCollapsesToFourWithAnEllipsisAndExpands) {
  make(lines(5));
  ASSERT_TRUE(text->showsToggle());
  QStringList shown = text->shownLines();
  ASSERT_EQ(shown.size(), 4);
  EXPECT_EQ(shown.last(), QStringLiteral("line 4") + QChar(0x2026));
  EXPECT_EQ(text->toggleLabel(), QStringLiteral("展开"));
  EXPECT_TRUE(text->toggleWidget()->isVisible());
  const int collapsedHeight = text->heightForWidth(text->width());

  test::sendClick(text->toggleWidget(), QPointF(3, 3));
  EXPECT_TRUE(text->isExpanded());
  EXPECT_EQ(text->shownLines(), lines(5).split(QLatin1Char('\n')));
  EXPECT_EQ(text->toggleLabel(), QStringLiteral("收起"));
  EXPECT_GT(text->heightForWidth(text->width()), collapsedHeight);
  test::sendClick(text->toggleWidget(), QPointF(3, 3));
  EXPECT_FALSE(text->isExpanded());
}

TEST_F(FlexTextTest, AWiderLayoutDropsTheToggleButKeepsTheFlag) {
  // One long paragraph: five lines when narrow, fewer when wide.
  make(QString(60, QChar(0x6C49)), 200);
  ASSERT_TRUE(text->showsToggle());
  text->toggle();
  window.resize(1600, 600);
  ASSERT_TRUE(test::waitUntil([&] { return text->width() > 1000; }));
  EXPECT_FALSE(text->showsToggle());
  EXPECT_TRUE(text->isExpanded());
  EXPECT_EQ(text->toggleLabel(), QString());
}

TEST_F(FlexTextTest, MarkupAndHostileTextStayPlain) {
  make(QStringLiteral("<b>x</b> <script>alert(1)</script>"));
  EXPECT_EQ(text->shownLines(), QStringList{QStringLiteral("<b>x</b> <script>alert(1)</script>")});
}

TEST(StockTag, MarketsAndTheirColours) {
  struct Case {
    core::MarketType market;
    const char* text;
    QRgb background;
  };
  const Case table[] = {
      {core::MarketType::unknown, "NA", 0xFFA98EE0}, {core::MarketType::hk, "HK", 0xFFA98EE0},
      {core::MarketType::us, "US", 0xFF7594D0},      {core::MarketType::sh, "SH", 0xFFDF6C6E},
      {core::MarketType::sz, "SZ", 0xFFDF6C6E},
  };
  for (const Case& c : table) {
    std::unique_ptr<core::SymbolBadge> badge(stockTag(c.market));
    EXPECT_EQ(badge->badgeText(), QString::fromLatin1(c.text));
    EXPECT_EQ(badge->background(), QColor::fromRgba(c.background));
    EXPECT_EQ(badge->textColor(), theme::AppTheme::of(badge.get()).color().contentBackground);
  }
}

}  // namespace
}  // namespace qorvi::ui
