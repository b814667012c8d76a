#include "app/module/custom/card/clock/clock_card_view_model.h"

#include <QDateTime>

namespace qorvi::module::custom {

ClockCardViewModel::ClockCardViewModel(ccview::CCCardConfig config, core::ClockManager& clock)
    : BaseCardViewModel(std::move(config)), _clock(clock) {
  // The shared clock ticks when the next second turns; until then the card shows this one.
  _shownTime = core::ClockManager::createTimeFormatResult(timeArea(), _clock.now());
  startTimer();
}

ClockCardViewModel::~ClockCardViewModel() {
  if (_observing) _clock.removeObserver(this);
}

void ClockCardViewModel::startTimer() {
  _observing = true;
  _clock.addObserver(this, [this](const core::ClockFormatResult& result) { onTimeChanged(result); });
}

void ClockCardViewModel::onTimeChanged(const core::ClockFormatResult& result) {
  const core::DateFormatResult* shown = &result.beijing;
  switch (timeArea()) {
    case core::TimeArea::usEast: shown = &result.usEast; break;
    case core::TimeArea::usCentral: shown = &result.usCentral; break;
    case core::TimeArea::beijing: break;
  }
  // A zone change may already show this second: nothing to repaint.
  if (*shown == _shownTime) return;
  _shownTime = *shown;
  notifyListeners();
}

void ClockCardViewModel::onTimeAreaChanged(core::TimeArea area) {
  if (area == timeArea()) return;
  data().timeArea = area;
  saveData();
  _shownTime = core::ClockManager::createTimeFormatResult(area, _clock.now());
  notifyListeners();
}

QCoro::Task<void> ClockCardViewModel::refresh() { co_return; }

void ClockCardViewModel::dispose() {
  BaseCardViewModel::dispose();
  if (_observing) {
    _observing = false;
    _clock.removeObserver(this);
  }
}

}  // namespace qorvi::module::custom
