// The side panel beside the full-screen chart: the compact tick list
// ("逐笔明细", first) or the mini order book ("买卖盘"), switched by a
// two-item segmented control under them. A face is built the first time it
// is chosen and kept from then on, so switching back and forth sends nothing.
// The tick list follows the session of the time-sharing chart shown (pre-
// market, regular, after hours; all sessions for any other chart).
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/handicap/mini_handicap.h"
#include "app/module/utils/ticks/ticks.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app/widgets/switch/segment_control.h"
#include "clock/clock.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::module::quotes {

class TickHandicap final : public QWidget {
  Q_OBJECT

public:
  TickHandicap(QString symbol, std::optional<profile::KLineType> kLineType = std::nullopt, QWidget* parent = nullptr,
               clock::Clock& clock = clock::defaultClock());

  // The chart shown changed: the tick list follows its session.
  void setKLineType(std::optional<profile::KLineType> type);

  [[nodiscard]] int selectedIndex() const { return _stack->index(); }
  // As a tap on the segment at `index` does.
  void select(int index);

  [[nodiscard]] ui::LazyIndexedStack* stack() const { return _stack; }
  [[nodiscard]] ui::SegmentControl* segments() const { return _segments; }
  // The faces once built; null before.
  [[nodiscard]] ticks::Ticks* ticks() const;
  [[nodiscard]] handicap::MiniHandicap* miniHandicap() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _symbol;
  std::optional<profile::KLineType> _kLineType;
  clock::Clock& _clock;
  QPointer<ui::LazyIndexedStack> _stack;
  QPointer<ui::SegmentControl> _segments;
};

}  // namespace qorvi::module::quotes
