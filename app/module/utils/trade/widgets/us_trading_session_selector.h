// The US trading-session field of the order entry: the description of the
// panel's session (none reads as all hours) at the current after-hours
// switch. On a new order a drop-down offers regular hours and all hours
// (never pre-market and regular alone); on a modification it is a label.
#pragma once

#include "app/core/enums/us_trading_session.h"
#include "app/module/utils/trade/widgets/entry_select_field.h"

#include <functional>
#include <optional>

namespace qorvi::module::trade {

class UsTradingSessionSelector final : public EntrySelectField {
  Q_OBJECT

public:
  struct Options {
    std::optional<core::UsTradingSession> session;
    bool isModify = false;
    // The panel's updateUsTradingSession.
    std::function<void(core::UsTradingSession)> onChanged;
  };

  // The two sessions a new order may choose, in menu order.
  static constexpr core::UsTradingSession kOffered[] = {
      core::UsTradingSession::regularTradingHour,
      core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour};

  explicit UsTradingSessionSelector(Options options, QWidget* parent = nullptr);

  // The panel's session changed.
  void setSession(std::optional<core::UsTradingSession> session);
  [[nodiscard]] core::UsTradingSession shown() const;
  [[nodiscard]] QString text() const { return displayText(); }

protected:
  [[nodiscard]] QString displayText() const override;
  [[nodiscard]] bool opens() const override { return !_options.isModify; }
  [[nodiscard]] std::vector<EntrySelectMenu::Row> menuRows() const override;
  void chosen(int index) override;

private:
  Options _options;
};

}  // namespace qorvi::module::trade
