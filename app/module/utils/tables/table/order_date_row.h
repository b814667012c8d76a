// The date row of the order histories: the preset choices, the start and end
// date fields and "至" between them. The card keeps the range; the row shows
// it and reports picks.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;

namespace qorvi::ui {
class TradeRadioGroup;
}

namespace qorvi::module {
class CalendarDate;
}

namespace qorvi::module::tables {

class OrderDateRow final : public QWidget {
  Q_OBJECT

public:
  struct Config {
    // Between the fields and "至".
    int gap = 8;
    QString presetsName;
    std::function<void(int index, const QString& label)> onPreset;
    std::function<void(const QDateTime& day)> onStart;
    std::function<void(const QDateTime& day)> onEnd;
  };

  OrderDateRow(Config config, const QDateTime& start, const QDateTime& end, QWidget* parent = nullptr);

  // The presets (−1: none lit, a custom range) and the range shown.
  void sync(const QStringList& presets, int selected, const QDateTime& start, const QDateTime& end);

  [[nodiscard]] ui::TradeRadioGroup* presets() const { return _presets; }
  [[nodiscard]] CalendarDate* startField() const { return _start; }
  [[nodiscard]] CalendarDate* endField() const { return _end; }

private:
  Config _config;
  QHBoxLayout* _row = nullptr;
  ui::TradeRadioGroup* _presets = nullptr;
  CalendarDate* _start = nullptr;
  QLabel* _to = nullptr;
  CalendarDate* _end = nullptr;
};

}  // namespace qorvi::module::tables
