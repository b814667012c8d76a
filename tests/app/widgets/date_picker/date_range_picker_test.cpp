#include "app/widgets/chips/button_group.h"
#include "app/widgets/date_picker/date_picker.h"
#include "app/widgets/date_picker/date_picker_wheel.h"
#include "app/widgets/date_picker/date_picker_widget.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"

#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

struct Confirmed {
  QString start, end, title;
};

// Noon in Hong Kong of `day` (04:00 UTC).
QDateTime hkNoon(QDate day) { return QDateTime(day, QTime(4, 0), Qt::UTC); }

QString text(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// A window with a navigator on which the sheet opens as it does on a page.
class DateRangePicker : public testing::Test {
protected:
  clock::FakeClock time{hkNoon(QDate(2024, 3, 31))};
  clock::ScopedDefaultClock useTime{time};
  LoadingController loading{time};
  navigator::Navigator nav;
  QWidget* page = nullptr;
  std::vector<Confirmed> confirmed;
  int closes = 0;

  void SetUp() override {
    nav.resize(650, 700);
    (void)nav.push(navigator::Route::page({QStringLiteral("/")}, [this](QWidget* parent, const auto&) {
      page = new QWidget(parent);
      return page;
    }, navigator::TransitionType::none));
    nav.show();
    QCoreApplication::processEvents();
  }

  DatePicker* open(const QString& start, const QString& end,
                   QStringList titles = {QStringLiteral("全部"), QStringLiteral("近1周"), QStringLiteral("近1月"),
                                         QStringLiteral("近3月")}) {
    (void)DatePicker::show(page, {.startDate = start,
                                  .endDate = end,
                                  .titles = std::move(titles),
                                  .onConfirm = [this](const QString& s, const QString& e,
                                                      const QString& t) { confirmed.push_back({s, e, t}); },
                                  .onClose = [this] { ++closes; }});
    QCoreApplication::processEvents();
    for (int i = 0; i < 30; ++i) time.advance(milliseconds(16));  // slid in
    // The newest sheet: a closed one may wait for its deletion.
    const QList<DatePicker*> sheets = nav.findChildren<DatePicker*>();
    return sheets.isEmpty() ? nullptr : sheets.last();
  }
  [[nodiscard]] std::size_t depth() const { return nav.routes().size(); }
  static QString marked(const DatePicker* picker) { return picker->quickChoices()->options().selected; }
  static void click(QWidget* w, QPointF at) {
    test::sendPress(w, at);
    test::sendRelease(w, at);
  }
};

TEST_F(DateRangePicker, OpeningMarksTheQuickChoiceTheRangeMatchesAndConfirmReportsItsTitle) {
  const QDate today(2024, 3, 31);
  struct Case {
    const char* name;
    QString start, end, firstTitle;
    QString marked, label, reported;
  };
  const Case cases[] = {
      {"full range", "2010-01-01", text(today), "全部", "TimeSpanStatus.all", "全部", "全部日期"},
      {"a week", text(today.addDays(-7)), text(today), "全部", "TimeSpanStatus.oneWeek", "全部", "近1周"},
      {"a month", "2024-03-02", text(today), "全部", "TimeSpanStatus.oneMonth", "全部", "近1月"},
      {"three months", "2023-12-31", text(today), "全部", "TimeSpanStatus.threeMonth", "全部", "近3月"},
      {"a week to yesterday", text(today.addDays(-7)), text(today.addDays(-1)), "全部", "TimeSpanStatus.all",
       "自定义", "自定义日期"},
      {"today to today marks nothing", text(today), text(today), "全部", "", "全部", "自定义日期"},
      {"the caller's first label is not used", "2010-01-01", text(today), "All", "TimeSpanStatus.all", "全部",
       "全部日期"},
      {"nor for a custom range", "2020-01-01", "2020-02-01", "Everything", "TimeSpanStatus.all", "自定义",
       "自定义日期"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    confirmed.clear();
    DatePicker* picker =
        open(c.start, c.end, {c.firstTitle, QStringLiteral("近1周"), QStringLiteral("近1月"), QStringLiteral("近3月")});
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(marked(picker), c.marked);
    EXPECT_EQ(picker->labels().at(0), c.label);
    EXPECT_EQ(picker->quickChoices()->shownLabel(0), c.label);
    EXPECT_EQ(picker->wheel()->selectedDate(), QDate::fromString(c.start, Qt::ISODate));
    click(picker, picker->confirmRect().center());
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].start, c.start);
    EXPECT_EQ(confirmed[0].end, c.end);
    EXPECT_EQ(confirmed[0].title, c.reported);
    EXPECT_EQ(depth(), 1u);
  }
}

TEST_F(DateRangePicker, QuickChoicesCountBackFromTheHongKongDateWithTheMonthOverflow) {
  struct Case {
    QDateTime now;
    TimeSpanStatus chip;
    QString start;
  };
  const Case cases[] = {
      {hkNoon(QDate(2023, 3, 31)), TimeSpanStatus::oneMonth, "2023-03-03"},
      {hkNoon(QDate(2024, 3, 31)), TimeSpanStatus::oneMonth, "2024-03-02"},
      {hkNoon(QDate(2024, 1, 15)), TimeSpanStatus::threeMonth, "2023-10-15"},
      {hkNoon(QDate(2024, 1, 15)), TimeSpanStatus::oneWeek, "2024-01-08"},
      // 20:00 UTC on the 14th is already the 15th in Hong Kong.
      {QDateTime(QDate(2024, 1, 14), QTime(20, 0), Qt::UTC), TimeSpanStatus::oneWeek, "2024-01-08"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.toStdString());
    time.setWallTime(c.now);
    DatePicker* picker = open(DatePicker::kEarliest, text(c.now.toTimeZone(clock::timeZone(clock::kHongKong)).date()));
    picker->quickChoices()->options().onChanged(utils::enumText(c.chip));
    EXPECT_EQ(picker->startText(), c.start);
    EXPECT_EQ(picker->endText(), text(picker->today()));
    EXPECT_EQ(marked(picker), utils::enumText(c.chip));
    EXPECT_EQ(picker->wheel()->selectedDate(), QDate::fromString(c.start, Qt::ISODate));
    picker->closeTap();
  }
}

TEST_F(DateRangePicker, AQuickChoiceMovesTheWheelToTheStartAndTheEditedEndStays) {
  DatePicker* picker = open(DatePicker::kEarliest, "2024-03-31");
  click(picker, picker->endRect().center());
  EXPECT_EQ(picker->timeType(), TimeType::selectEnd);
  EXPECT_EQ(picker->wheel()->selectedDate(), QDate(2024, 3, 31));
  picker->chooseQuick(TimeSpanStatus::oneWeek);
  EXPECT_EQ(picker->timeType(), TimeType::selectEnd);
  EXPECT_EQ(picker->wheel()->selectedDate(), QDate(2024, 3, 24));
  // Turning the wheel now moves the end: the week becomes a custom range.
  picker->wheelChanged(QDate(2024, 3, 30));
  EXPECT_EQ(picker->startText(), "2024-03-24");
  EXPECT_EQ(picker->endText(), "2024-03-30");
  EXPECT_EQ(marked(picker), "TimeSpanStatus.all");
  EXPECT_EQ(picker->labels().at(0), "自定义");
  // The wheel's real turn reports through the same step.
  click(picker, picker->startRect().center());
  DatePickerWheel* dayWheel = picker->wheel()->wheels().at(2);
  dayWheel->jumpToItem(picker->wheel()->currentDay() - picker->wheel()->dayRange()[0] - 3);
  picker->wheel()->onSelectedChange(2, picker->wheel()->currentDay() - picker->wheel()->dayRange()[0] - 3);
  EXPECT_EQ(picker->startText(), "2024-03-21");
  EXPECT_EQ(picker->endText(), "2024-03-30");
}

TEST_F(DateRangePicker, AStartAfterTheEndShowsTheToastReportsNothingAndStaysOpen) {
  DatePicker* picker = open("2024-03-20", "2024-03-10");
  click(picker, picker->confirmRect().center());
  EXPECT_TRUE(confirmed.empty());
  EXPECT_EQ(depth(), 2u);
  ASSERT_TRUE(loading.content().has_value());
  EXPECT_EQ(loading.content()->status, QStringLiteral("起始日期不能晚于结束日期，请重新选择"));
  // Reset puts the full range back without reporting; confirm then closes.
  click(picker, picker->resetRect().center());
  EXPECT_TRUE(confirmed.empty());
  EXPECT_EQ(picker->startText(), DatePicker::kEarliest);
  EXPECT_EQ(picker->endText(), "2024-03-31");
  EXPECT_EQ(picker->wheel()->selectedDate(), QDate(2010, 1, 1));
  click(picker, picker->confirmRect().center());
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].title, "全部日期");
  EXPECT_EQ(depth(), 1u);
}

TEST_F(DateRangePicker, TheCloseIconCallsOnCloseAndAClickOutsideCallsNothing) {
  DatePicker* picker = open(DatePicker::kEarliest, "2024-03-31");
  click(picker, picker->closeRect().center());
  EXPECT_EQ(depth(), 1u);
  EXPECT_EQ(closes, 1);

  picker = open(DatePicker::kEarliest, "2024-03-31");
  QWidget* surface = picker->parentWidget();
  click(surface, QPointF(20, 20));
  EXPECT_EQ(depth(), 1u);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(DateRangePicker, TodayIsTakenAtEachOpeningSoASheetAfterMidnightEndsOnTheNewDay) {
  time.setWallTime(QDateTime(QDate(2024, 3, 31), QTime(15, 30), Qt::UTC));  // 23:30 in Hong Kong
  DatePicker* first = open(DatePicker::kEarliest, "2024-03-31");
  EXPECT_EQ(first->today(), QDate(2024, 3, 31));
  first->closeTap();
  time.advance(milliseconds(60 * 60 * 1000));  // 00:30 on 1 April
  DatePicker* second = open(DatePicker::kEarliest, "2024-03-31");
  EXPECT_EQ(second->today(), QDate(2024, 4, 1));
  // The old end is no longer today: the range is a custom one.
  EXPECT_EQ(second->labels().at(0), "自定义");
  second->chooseQuick(TimeSpanStatus::oneWeek);
  EXPECT_EQ(second->startText(), "2024-03-25");
  EXPECT_EQ(second->endText(), "2024-04-01");
  second->chooseEnd(TimeType::selectEnd);
  second->wheel()->scrollToDate(QDate(2030, 1, 1));
  EXPECT_EQ(second->wheel()->selectedDate(), QDate(2024, 4, 1));
}

TEST_F(DateRangePicker, ABrokenRangeFromTheCallerOpensAsTheFullRange) {
  DatePicker* picker = open("--", "2024-13-40");
  EXPECT_EQ(picker->startText(), DatePicker::kEarliest);
  EXPECT_EQ(picker->endText(), "2024-03-31");
  EXPECT_EQ(marked(picker), "TimeSpanStatus.all");
  EXPECT_EQ(picker->labels().at(0), "全部");
}

class DateRangePickerRender : public DateRangePicker, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    DateRangePicker::SetUp();
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(DateRangePickerRender, EachChipMarkedTheEditedEndUnderlinedAndTheFooter) {
  DatePicker* picker = open(DatePicker::kEarliest, "2024-03-31");
  const theme::Styles& styles = theme::AppTheme::of(picker).styles();
  const theme::DateRangePickerStyle& s = styles.dateRangePicker;
  const TimeSpanStatus chips[] = {TimeSpanStatus::all, TimeSpanStatus::oneWeek, TimeSpanStatus::oneMonth,
                                  TimeSpanStatus::threeMonth};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    picker->chooseQuick(chips[i]);
    QImage image(picker->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    picker->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    ButtonGroup* group = picker->quickChoices();
    for (int j = 0; j < 4; ++j) {
      const QRect mark = group->markRect(j).translated(group->pos()).toAlignedRect();
      const int on = test::countNear(image, mark, styles.chipGroup.radioOn, 30);
      if (j == i) {
        EXPECT_GT(on, 8) << "chip " << j;
      } else {
        EXPECT_LT(on, 3) << "chip " << j;
      }
    }
    // The panel, the start's line in the highlight colour, the end's in the idle one.
    EXPECT_EQ(image.pixelColor(picker->width() / 2, int(s.headerHeight) - 4), s.panelBg);
    const QRectF start = picker->startRect();
    EXPECT_GT(test::countNear(image, QRect(int(start.left()), int(start.top()), int(start.width()), int(start.height())),
                              s.lineActive, 20),
              int(start.width()) / 2);
    EXPECT_GT(test::countNear(image, picker->confirmRect().toAlignedRect(), s.confirmBg, 20), 200);
    EXPECT_GT(test::countNear(image, picker->resetRect().toAlignedRect(), s.resetBorder, 20), 50);
  }
  const QStringList texts = test::textsOf(test::paintedTexts(picker));
  for (const char* t : {"日期筛选", "重置", "确定", "~", "2024-03-31"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, DateRangePickerRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::ui
