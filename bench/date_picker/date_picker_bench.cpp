// What a wheel change of the history-order date picker costs when it changes
// the day range: the selection, the range update and the wheels repainted for
// the next frame. Targets: under 5 ms for a month switch and for a year switch.
#include "app/widgets/date_picker/date_picker_wheel.h"
#include "app/widgets/date_picker/date_picker_widget.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi::ui;

struct Fixture {
  DatePickerWidget picker{{.minDateTime = QDate(2010, 1, 1),
                           .maxDateTime = QDate(2030, 12, 31),
                           .initialDateTime = QDate(2024, 3, 31),
                           .pickerTheme = {.pickerHeight = 200, .titleHeight = 0, .itemHeight = 30},
                           .onChange = [](const QDateTime&, const std::array<int, 3>&) {}}};
  QImage frame{360, 200, QImage::Format_ARGB32_Premultiplied};

  Fixture() { picker.resize(360, 200); }

  void paintFrame() {
    QPainter p(&frame);
    picker.render(&p);
  }
};

void BM_MonthSwitchWithADayRangeChange(benchmark::State& state) {
  Fixture f;
  bool april = false;
  for (auto _ : state) {
    // March (31 days) and April (30) in turn.
    april = !april;
    f.picker.onSelectedChange(1, (april ? 4 : 3) - f.picker.monthRange()[0]);
    f.paintFrame();
  }
}
BENCHMARK(BM_MonthSwitchWithADayRangeChange)->Unit(benchmark::kMillisecond);

void BM_YearSwitchWithADayRangeChange(benchmark::State& state) {
  Fixture f;
  f.picker.scrollToDate(QDate(2024, 2, 29));
  bool leap = true;
  for (auto _ : state) {
    // February of a leap year and of the year before, in turn.
    leap = !leap;
    f.picker.onSelectedChange(0, (leap ? 2024 : 2023) - f.picker.yearRange()[0]);
    f.paintFrame();
  }
}
BENCHMARK(BM_YearSwitchWithADayRangeChange)->Unit(benchmark::kMillisecond);

}  // namespace
