// The clock card's state: the date and time of its zone, from the shared
// market clock (one timer for every clock shown, once a second). A zone change is
// stored with the layout and shown at once, not at the next tick.
#pragma once

#include "app/core/utils/clock_manager.h"
#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/clock/clock_card_data.h"

namespace qorvi::module::custom {

class ClockCardViewModel final : public BaseCardViewModel<ClockCardData> {
  Q_OBJECT

public:
  explicit ClockCardViewModel(ccview::CCCardConfig config, core::ClockManager& clock = core::ClockManager::instance());
  ~ClockCardViewModel() override;

  [[nodiscard]] core::TimeArea timeArea() const { return data().timeArea; }
  // The texts shown; empty until the first tick.
  [[nodiscard]] const core::DateFormatResult& shownTime() const { return _shownTime; }

  void onTimeChanged(const core::ClockFormatResult& result);
  // Nothing for the zone shown; else stores it, saves the layout and shows
  // the new zone's time at once.
  void onTimeAreaChanged(core::TimeArea area);

  [[nodiscard]] QCoro::Task<void> refresh() override;
  void dispose() override;

private:
  void startTimer();

  core::ClockManager& _clock;
  core::DateFormatResult _shownTime;
  bool _observing = false;
};

}  // namespace qorvi::module::custom
