// The order form's labelled row in both desktop themes: the title box and
// the framed content area, the shrinking title beside the question mark and
// the mark's whole box as its tap area, the footer under the row.
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "app_theme/trade_form_style.h"
#include "error_guard/error_guard.h"
#include "support/painted_texts.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

class RowItemRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(RowItemRender, TitleBoxFramedContentAndFooter) {
  QWidget window;
  window.resize(360, 120);
  auto* content = new QLabel(QStringLiteral("12.500"));
  auto* footer = new QLabel(QStringLiteral("其中300股已成交"));
  auto* row = new TradeRowItem({.title = QStringLiteral("价格"),
                                .content = content,
                                .footer = footer,
                                .bordered = true,
                                .borderColor = QColor(0xFF, 0x00, 0x00),
                                .borderWidth = 1,
                                .contentIndent = 12},
                               &window);
  row->setGeometry(0, 0, 360, row->heightForWidth(360));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto& st = theme::tradeFormStyles(row).rowItem;
  // 12 of margin each side and 6 above: a 72 x 32 title, the rest content.
  EXPECT_EQ(row->titleRect(), QRectF(12, 6, 72, 32));
  EXPECT_EQ(row->contentRect(), QRectF(84, 6, 360 - 12 - 84, 32));
  EXPECT_EQ(content->geometry().left(), 84 + 12);
  EXPECT_EQ(footer->geometry().top(), 6 + 32);
  EXPECT_EQ(footer->geometry().left(), 12);
  EXPECT_EQ(row->height(), 6 + 32 + 6 + footer->sizeHint().height());

  const QImage shot = row->grab().toImage();
  // The frame in its colour on the content area's left edge; the margin in
  // the theme's background.
  EXPECT_EQ(shot.pixelColor(84, 22), QColor(0xFF, 0x00, 0x00));
  EXPECT_EQ(shot.pixelColor(4, 22), st.background);
  const auto texts = qorvi::test::paintedTexts(row);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, QStringLiteral("价格"));
  EXPECT_GE(texts.front().rect.left(), 12);

  // Without a colour the frame takes the palette's divider.
  row->setBorderColor(std::nullopt);
  EXPECT_EQ(row->borderColorNow(), theme::AppTheme::of(row).color().primaryDivider);
  EXPECT_EQ(row->grab().toImage().pixelColor(84, 22), st.border);
}

TEST_P(RowItemRender, ALongTitleShrinksBesideTheQuestionMarkWhoseWholeBoxTaps) {
  QWidget window;
  window.resize(360, 60);
  int taps = 0;
  auto* row = new TradeRowItem({.title = QStringLiteral("美股交易时段"),
                                .content = new QLabel(QStringLiteral("盘中")),
                                .showQuestionMark = true,
                                .onQuestionMarkTap = [&taps] { ++taps; }},
                               &window);
  row->setGeometry(0, 0, 360, row->heightForWidth(360));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_LT(row->titlePixelSizeNow(), 14);
  QWidget* mark = row->questionMark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->width(), 14);
  EXPECT_LE(mark->geometry().right(), 12 + 72);
  // The corner of the box is transparent in the picture and still taps.
  QTest::mouseClick(mark, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
  QTest::mouseClick(mark, Qt::LeftButton, Qt::NoModifier, QPoint(13, 13));
  EXPECT_EQ(taps, 2);

  // A short title keeps its size and stays unbordered.
  auto* plain = new TradeRowItem({.title = QStringLiteral("时段"), .showQuestionMark = true}, &window);
  EXPECT_EQ(plain->titlePixelSizeNow(), 14);
  QTest::mouseClick(plain->questionMark(), Qt::LeftButton);  // no callback: nothing happens
}

INSTANTIATE_TEST_SUITE_P(Themes, RowItemRender, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::trade
