#include "app/module/utils/trade/widgets/us_trading_session_selector.h"

#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/trade/utils/us_trading_session_rule.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"

namespace qorvi::module::trade {

using core::UsTradingSession;

namespace {

bool sessionAfterHoursSwitch() { return providers::CommonSwitchManager::usTradeAfterTimeSwitch().isOn(); }

}  // namespace

UsTradingSessionSelector::UsTradingSessionSelector(Options options, QWidget* parent)
    : EntrySelectField(parent), _options(std::move(options)) {
  providers::CommonSwitchManager::usTradeAfterTimeSwitch().listen(this, [this] { update(); });
  choiceChanged();
}

void UsTradingSessionSelector::setSession(std::optional<UsTradingSession> session) {
  if (session == _options.session) return;
  _options.session = session;
  update();
}

UsTradingSession UsTradingSessionSelector::shown() const { return _options.session.value_or(kDefaultUsTradingSession); }

QString UsTradingSessionSelector::displayText() const {
  return UsTradingSessionExtensions::desc(shown(), sessionAfterHoursSwitch(), this);
}

std::vector<EntrySelectMenu::Row> UsTradingSessionSelector::menuRows() const {
  std::vector<EntrySelectMenu::Row> rows;
  const bool switchOn = sessionAfterHoursSwitch();
  for (UsTradingSession s : kOffered) rows.push_back({UsTradingSessionExtensions::desc(s, switchOn, this), s == shown()});
  return rows;
}

void UsTradingSessionSelector::chosen(int index) {
  const UsTradingSession picked = kOffered[index];
  const bool changed = picked != shown();
  _options.session = picked;
  if (changed && _options.onChanged) _options.onChanged(picked);
}

}  // namespace qorvi::module::trade
