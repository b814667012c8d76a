#include "app/widgets/builders/date_time_builder.h"
#include "app/widgets/builders/slider_scope.h"
#include "app/widgets/builders/value_changed_widget.h"

#include "clock/fake_clock.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// What a countdown shows: its remaining seconds, or "normal".
QString shown(const Countdown& c) {
  auto* label = qobject_cast<QLabel*>(c.content());
  return label ? label->text() : QString();
}

Countdown* countdown(clock::FakeClock& time, qint64 startedSecondsAgo) {
  const QDateTime start = time.nowUtc().addSecs(-startedSecondsAgo);
  return new Countdown(
      start, [](QWidget* p) { return new QLabel(QStringLiteral("normal"), p); },
      [](QWidget* p, int remaining) { return new QLabel(QString::number(remaining), p); }, nullptr, time);
}

TEST(Countdown, CountsSixtySecondsThenShowsTheNormalButtonAndStops) {
  clock::FakeClock time;
  std::unique_ptr<Countdown> old(countdown(time, 61));
  EXPECT_EQ(shown(*old), QStringLiteral("normal"));
  EXPECT_TRUE(old->ticking());
  time.advance(seconds(1));
  EXPECT_FALSE(old->ticking());  // stopped at the first tick

  std::unique_ptr<Countdown> now(countdown(time, 0));
  EXPECT_EQ(shown(*now), QStringLiteral("60"));
  time.advance(seconds(1));
  EXPECT_EQ(shown(*now), QStringLiteral("59"));
  time.advance(seconds(58));
  EXPECT_EQ(shown(*now), QStringLiteral("1"));
  time.advance(seconds(1));
  EXPECT_EQ(shown(*now), QStringLiteral("normal"));
  EXPECT_FALSE(now->ticking());

  std::unique_ptr<Countdown> future(countdown(time, -5));
  EXPECT_EQ(shown(*future), QStringLiteral("normal"));
  EXPECT_EQ(Countdown::elapsedSeconds(time.nowUtc(), time.nowUtc().addMSecs(1999)), 1);
}

TEST(DateTimeBuilder, RebuildsEverySecondWithTheTimeAndStopsWithTheWidget) {
  clock::FakeClock time;
  std::vector<QDateTime> built;
  auto* b = new DateTimeBuilder([&](QWidget* p, const QDateTime& t) {
    built.push_back(t);
    return new QWidget(p);
  }, {}, nullptr, time);
  time.advance(milliseconds(2500));
  ASSERT_EQ(built.size(), 3u);
  EXPECT_EQ(built[0].msecsTo(built[2]), 2000);
  EXPECT_EQ(time.pendingTimers(), 1u);
  delete b;
  EXPECT_EQ(time.pendingTimers(), 0u);
}

TEST(ValueChangedWidget, ReportsADifferentValueAfterTheRebuildOnly) {
  std::vector<bool> reported;
  const auto getter = [](bool v) { return [v] { return v; }; };
  ValueChangedWidget<bool> w(getter(false), new QWidget, [&](const bool& v) { reported.push_back(v); });
  w.rebuild(getter(false));
  QCoreApplication::processEvents();
  EXPECT_TRUE(reported.empty());
  w.rebuild(getter(true));
  EXPECT_TRUE(reported.empty());  // not during the rebuild
  QCoreApplication::processEvents();
  w.rebuild(getter(true));
  QCoreApplication::processEvents();
  EXPECT_EQ(reported, std::vector{true});
}

// Enough loop turns for a first frame and what waits for it.
void turns() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QWidget* wideRow() {
  auto* content = new QWidget;
  content->resize(1000, 30);
  return content;
}

TEST(SliderScope, ScrollingOneRowMovesEveryRowAndALaterRowStartsAtTheCommonOffset) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  SliderScope scope(column);
  scope.resize(300, 200);
  std::vector<SliderScrollView*> rows;
  for (int i = 0; i < 3; ++i) {
    QWidget* placed = SliderTileBuilder::build(wideRow(), [&](SliderScrollView* row) {
      rows.push_back(row);
      return row;
    });
    layout->addWidget(placed);
  }
  scope.show();
  turns();
  ASSERT_NE(rows[0]->scopeOffset(), nullptr);

  rows[0]->horizontalScrollBar()->setValue(120);
  for (SliderScrollView* row : rows) EXPECT_EQ(row->offset(), 120);
  EXPECT_EQ(scope.offset()->value(), 120);

  auto* later = new SliderScrollView(wideRow());
  layout->addWidget(later);
  later->show();
  turns();
  EXPECT_EQ(later->offset(), 120);

  // Clamped at the end, with no feedback loop.
  rows[1]->horizontalScrollBar()->setValue(5000);
  for (SliderScrollView* row : rows) EXPECT_EQ(row->offset(), rows[1]->horizontalScrollBar()->maximum());
}

TEST(SliderScope, ARowWithoutAScopeScrollsOnItsOwn) {
  SliderScrollView row(wideRow());
  row.resize(300, 40);
  row.show();
  turns();
  EXPECT_EQ(row.scopeOffset(), nullptr);
  row.horizontalScrollBar()->setValue(80);
  EXPECT_EQ(row.offset(), 80);
}

}  // namespace
}  // namespace qorvi::ui
