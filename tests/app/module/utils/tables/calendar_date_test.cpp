// The history date field and its month calendar, in both desktop themes:
// where the pop-over opens, OK without a pick, a pick applied by OK or by an
// outside close and only once, Cancel, and the days the range allows.
#include "app/module/utils/tables/calendar_date/calendar_date.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/date_picker/month_calendar.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app_theme/app_theme.h"
#include "app_theme/tables_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class CalendarDateTest : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    host.resize(600, 420);
    page = new QWidget;
    host.setContent(page);
  }
  void TearDown() override {
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }

  CalendarDate* field(QPoint at, QDate selected, std::optional<QDateTime> earliest = {},
                      std::optional<QDateTime> latest = {}) {
    auto* f = new CalendarDate({.selectedDate = selected, .earliestDate = earliest, .latestDate = latest,
                                .onDateChanged = [this](const QDateTime& d) { changes.push_back(d); }},
                               page);
    f->move(at);
    return f;
  }
  void show() {
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  CalendarDatePanel* openedPanel(CalendarDate* f) {
    f->openPicker();
    qorvi::test::drainEvents();
    return f->panel();
  }
  static void clickDay(ui::MonthCalendar* calendar, QDate day) {
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(day).center().toPoint());
  }

  overlay::OverlayHost host;
  QWidget* page = nullptr;
  std::vector<QDateTime> changes;
};

TEST_P(CalendarDateTest, TheFieldShowsItsDateAndOpensBelowOrAboveItself) {
  CalendarDate* top = field({20, 20}, QDate(2024, 3, 5));
  CalendarDate* bottom = field({20, 380}, QDate(2024, 3, 5));
  show();
  EXPECT_EQ(top->size(), QSize(112, 20));
  EXPECT_EQ(top->text(), "2024/03/05");
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTexts(top)).contains(QStringLiteral("2024/03/05")));
  const QImage shot = top->grab().toImage();
  EXPECT_EQ(shot.pixelColor(56, 0), theme::tablesStyles(top).calendarDate.fieldBorderColor);
  EXPECT_EQ(top->popoverOffset(), QPointF(20, 40));
  EXPECT_EQ(bottom->popoverOffset(), QPointF(20, 380 - 300));

  CalendarDatePanel* panel = openedPanel(top);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->size(), QSize(266, 300));
  EXPECT_EQ(panel->calendar()->geometry(), QRect(0, 0, 266, 258));
  EXPECT_EQ(panel->okRect().size(), QSizeF(72, 24));
  EXPECT_LT(panel->okRect().left(), panel->cancelRect().left());
  EXPECT_EQ(panel->mapTo(&host, QPoint()), QPoint(20, 40));
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(panel));
  EXPECT_EQ(texts, (QStringList{"确定", "取消"}));
  const QStringList calendarTexts = qorvi::test::textsOf(qorvi::test::paintedTexts(panel->calendar()));
  EXPECT_EQ(panel->calendar()->title(), "2024年3月");
  // The title, then the weekdays from Sunday, then the days.
  EXPECT_TRUE(calendarTexts.join(QString()).startsWith(QStringLiteral("2024年3月周日周一")))
      << calendarTexts.join(u'|').toStdString();
  const QImage calendar = panel->calendar()->grab().toImage();
  EXPECT_EQ(calendar.pixelColor(panel->calendar()->dayRect(QDate(2024, 3, 5)).center().toPoint()),
            theme::tablesStyles(top).monthCalendar.selectedBg);
}

TEST_P(CalendarDateTest, APickAppliesOnceByOkOrByAnOutsideClose) {
  CalendarDate* f = field({20, 20}, QDate(2024, 3, 5));
  show();
  CalendarDatePanel* panel = openedPanel(f);
  ASSERT_NE(panel, nullptr);
  // OK without a pick: the panel stays.
  f->confirm();
  EXPECT_TRUE(f->isPickerOpen());
  EXPECT_TRUE(changes.empty());

  clickDay(panel->calendar(), QDate(2024, 3, 12));
  EXPECT_EQ(f->pendingDate(), QDate(2024, 3, 12));
  QTest::mouseClick(panel, Qt::LeftButton, {}, panel->okRect().center().toPoint());
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0], QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
  EXPECT_EQ(f->currentDate(), QDate(2024, 3, 12));
  EXPECT_FALSE(f->isPickerOpen());
  EXPECT_FALSE(f->pendingDate().has_value());

  // Picked, then left by closing from outside: applied as if confirmed.
  panel = openedPanel(f);
  clickDay(panel->calendar(), QDate(2024, 3, 20));
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  qorvi::test::drainEvents();
  ASSERT_EQ(changes.size(), 2U);
  EXPECT_EQ(changes[1].date(), QDate(2024, 3, 20));

  // Opened and closed from outside with no new pick: the old pick is not applied again.
  panel = openedPanel(f);
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  qorvi::test::drainEvents();
  EXPECT_EQ(changes.size(), 2U);

  // Cancel drops the pick; a later outside close changes nothing.
  panel = openedPanel(f);
  clickDay(panel->calendar(), QDate(2024, 3, 1));
  QTest::mouseClick(panel, Qt::LeftButton, {}, panel->cancelRect().center().toPoint());
  EXPECT_FALSE(f->isPickerOpen());
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  qorvi::test::drainEvents();
  EXPECT_EQ(changes.size(), 2U);
  EXPECT_EQ(f->currentDate(), QDate(2024, 3, 20));
}

TEST_P(CalendarDateTest, TheRangeLimitsTheDaysAndTheMonths) {
  // The end field of a range that starts on 2024-03-10, today 2024-03-25.
  CalendarDate* end = field({20, 20}, QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 10), QTime(9, 30)),
                            QDateTime(QDate(2024, 3, 25), QTime(23, 0)));
  show();
  CalendarDatePanel* panel = openedPanel(end);
  ui::MonthCalendar* calendar = panel->calendar();
  EXPECT_FALSE(calendar->isSelectable(QDate(2024, 3, 9)));
  EXPECT_TRUE(calendar->isSelectable(QDate(2024, 3, 10)));
  EXPECT_TRUE(calendar->isSelectable(QDate(2024, 3, 25)));
  EXPECT_FALSE(calendar->isSelectable(QDate(2024, 3, 26)));
  EXPECT_FALSE(calendar->canShowPrevious());
  EXPECT_FALSE(calendar->canShowNext());
  clickDay(calendar, QDate(2024, 3, 9));
  EXPECT_FALSE(end->pendingDate().has_value());

  // Without bounds: from 2010-01-01 to today.
  CalendarDate* open = field({200, 20}, QDate(2010, 1, 20));
  EXPECT_EQ(open->earliestDay(), QDate(2010, 1, 1));
  EXPECT_EQ(open->latestDay(), qorvi::test::now().toLocalTime().date());
  ui::MonthCalendar standalone;
  standalone.resize(266, 258);
  standalone.setRange(open->earliestDay(), open->latestDay());
  standalone.setSelectedDate(QDate(2010, 1, 20));
  EXPECT_FALSE(standalone.canShowPrevious());
  QTest::mouseClick(&standalone, Qt::LeftButton, {}, standalone.nextArrowRect().center().toPoint());
  EXPECT_EQ(standalone.shownMonth(), QDate(2010, 2, 1));
  EXPECT_TRUE(standalone.canShowPrevious());
  // 2010-02-01 was a Monday: the second column of a Sunday-first grid.
  EXPECT_NEAR(standalone.dayRect(QDate(2010, 2, 1)).left(), 266.0 / 7, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Themes, CalendarDateTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module
