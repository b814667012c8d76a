#include "app/widgets/controls/double_tap_listener.h"
#include "app/widgets/controls/export_button.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "clock/fake_clock.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

TEST(DoubleTapListener, FiresOnceWhenABurstReachesTwoPresses) {
  struct Case {
    std::vector<int> gaps;
    Qt::MouseButton button;
    int fired;
  };
  for (const Case& c : {Case{{250}, Qt::LeftButton, 1}, Case{{100, 100}, Qt::LeftButton, 1},
                        Case{{350}, Qt::LeftButton, 0}, Case{{200}, Qt::RightButton, 1},
                        Case{{100, 100, 400, 100}, Qt::LeftButton, 2}}) {
    clock::FakeClock time;
    int fired = 0;
    auto* field = new QLineEdit;
    DoubleTapListener listener(field, [&] { ++fired; }, nullptr, time);
    test::sendPress(field, {2, 2}, c.button);
    for (int gap : c.gaps) {
      time.advance(milliseconds(gap));
      test::sendPress(field, {2, 2}, c.button);
    }
    EXPECT_EQ(fired, c.fired) << c.gaps.size();
    time.advance(milliseconds(300));
    EXPECT_EQ(listener.pressCount(), 0);
  }
}

TEST(DoubleTapTextField, SelectsAllAfter100MsOnlyWithTheCaretAtTheEnd) {
  struct Case {
    QString text;
    int caret;
    bool selectsAll;
  };
  for (const Case& c : {Case{QStringLiteral("00700.HK"), 8, true}, Case{QStringLiteral("00700.HK"), 3, false},
                        Case{QString(), 0, false}}) {
    clock::FakeClock time;
    auto* field = new QLineEdit(c.text);
    DoubleTapTextField wrapper(field, nullptr, time);
    field->setCursorPosition(c.caret);
    // Right-button presses count and leave the caret where it is.
    test::sendPress(field, {1, 1}, Qt::RightButton);
    test::sendPress(field, {1, 1}, Qt::RightButton);
    ASSERT_EQ(field->cursorPosition(), c.caret);
    time.advance(milliseconds(99));
    EXPECT_FALSE(field->hasSelectedText()) << c.text.toStdString();
    time.advance(milliseconds(1));
    EXPECT_EQ(field->hasSelectedText() && field->selectedText() == c.text, c.selectsAll) << c.caret;
  }
}

TEST(ExportButton, PressesAreThrottledTo300Ms) {
  clock::FakeClock time;
  clock::ScopedDefaultClock scoped(time);
  int runs = 0;
  QWidget window;
  auto* button = new ExportButton([&] { ++runs; }, &window, time);
  button->resize(button->sizeHint());
  window.resize(200, 60);
  window.show();
  EXPECT_EQ(button->label(), QStringLiteral("导出"));
  const QRect box = button->boxRect();
  EXPECT_EQ(box.left(), 12);
  EXPECT_EQ(box.height(), 22);
  QWidget* face = button->childAt(box.center());
  ASSERT_NE(face, nullptr);
  const QPoint at = face->mapFrom(button, box.center());
  test::windowClick(face, at);
  time.advance(milliseconds(100));
  test::windowClick(face, at);
  time.advance(milliseconds(300));
  test::windowClick(face, at);
  EXPECT_EQ(runs, 2);
}

// The row of the glyph's heaviest stroke down the middle column.
int strokeRow(const QImage& image) {
  int best = -1;
  int bestAlpha = 0;
  for (int y = 0; y < image.height(); ++y) {
    const int a = image.pixelColor(image.width() / 2, y).alpha();
    if (a > bestAlpha) {
      bestAlpha = a;
      best = y;
    }
  }
  return best;
}

TEST(FoldIcon, ExpandedIsUprightInTheHintColourCollapsedTurnedInTheAccent) {
  const theme::Styles& styles = theme::AppTheme::instance().styles();
  int pressed = 0;
  FoldIcon icon(core::FoldDirection::bottom, [&] { ++pressed; }, true);
  icon.resize(icon.sizeHint());
  EXPECT_EQ(icon.sizeHint(), QSize(16, 20));  // 16 px at line height 1.2, rounded up
  EXPECT_EQ(icon.glyph(), 0xE683u);
  EXPECT_EQ(icon.glyphColor(), styles.roles.hint);
  QImage upright(icon.size(), QImage::Format_ARGB32_Premultiplied);
  upright.fill(Qt::transparent);
  icon.render(&upright, {}, {}, QWidget::DrawChildren);

  icon.setExpanded(false);
  EXPECT_EQ(icon.glyphColor(), styles.roles.accent);
  EXPECT_EQ(icon.rotation(), 180);
  QImage turned(icon.size(), QImage::Format_ARGB32_Premultiplied);
  turned.fill(Qt::transparent);
  icon.render(&turned, {}, {}, QWidget::DrawChildren);

  const int down = strokeRow(upright);
  const int up = strokeRow(turned);
  ASSERT_GE(down, 0);
  ASSERT_GE(up, 0);
  EXPECT_GT(down, icon.height() / 2);  // the chevron's point is below the middle
  EXPECT_LT(up, icon.height() / 2);
  QColor probe = turned.pixelColor(icon.width() / 2, up);
  probe.setAlpha(255);
  QColor accent = styles.roles.accent;
  EXPECT_LT(std::abs(probe.hue() - accent.hue()), 12);

  test::sendClick(&icon, {8, 8});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(FoldIcon(core::FoldDirection::left, {}, true).glyph(), 0xE682u);
  EXPECT_EQ(FoldIcon(core::FoldDirection::right, {}, true).glyph(), 0xE6D1u);
}

}  // namespace
}  // namespace qorvi::ui
