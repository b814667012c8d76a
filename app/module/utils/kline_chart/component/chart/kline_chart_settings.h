// How a K-line chart reads the user's chart settings: the value maps from the
// settings record to the chart's own enumerations, the display options a
// settings record gives, and the data window a loaded list opens with.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/model/kline_enums.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "app/quote/data/quote_enums.h"

#include <optional>
#include <vector>

namespace qorvi::kline {

// The value maps; a value without an entry gives nothing.
[[nodiscard]] std::optional<SecurityType> securityTypeOf(core::AssetTargetType type);
[[nodiscard]] std::optional<KlineType> klineTypeOf(profile::KLineType type);
[[nodiscard]] std::optional<CandleMode> candleModeOf(profile::Restoration restoration);
// Only the three phased time-sharing types have a US phase.
[[nodiscard]] std::optional<quote::USTradePhaseType> usPhaseOf(profile::KLineType type);
[[nodiscard]] std::optional<TradeSession> tradeSessionOf(quote::USTradePhaseType phase);
[[nodiscard]] std::optional<ElementStyle> elementStyleOf(profile::LineType type);
[[nodiscard]] std::optional<MainIndicator> mainIndicatorOf(profile::ChartIndex index);
[[nodiscard]] std::optional<SecondaryIndicator> secondaryIndicatorOf(profile::ChartIndex index);

// The quote service's period and adjustment for the chart's; nothing for the
// time-sharing types.
[[nodiscard]] std::optional<quote::KlineType> quotePeriodOf(KlineType type);
[[nodiscard]] quote::AdjustedMode adjustedModeOf(CandleMode mode);
// The quote service's US session for a request's session; nothing for `all`.
[[nodiscard]] std::optional<quote::USTradePhaseType> usPhaseOfSession(TradeSession session);

// What the component fixes over the settings.
struct DisplayOverrides {
  std::optional<bool> isShowLatestPriceLine;
  std::optional<bool> isShowMaxMinValue;
  // A fixed secondary pane; the settings' lists are then not read.
  std::optional<profile::ChartIndex> secondaryIndicator;
};

// The display options of one settings record for a chart of `type`.
struct DisplaySettings {
  bool crossLineFollowPrice = true;
  bool crossLineAutoClose = true;
  bool showPreCloseLine = false;
  bool showLatestPriceLine = false;
  bool showMaxMinValue = false;
  ElementStyle elementStyle = ElementStyle::hollow;
  MainIndicator mainIndicator = MainIndicator::NONE;
  std::vector<SecondaryIndicator> secondaryIndicators;

  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

[[nodiscard]] DisplaySettings displaySettings(const profile::KLineSettingModel& settings, KlineType type,
                                              const DisplayOverrides& overrides);

// Slots a chart shows at once, and the fewest a zoom may leave.
inline constexpr int kDataWindow = 90;
inline constexpr int kFullScreenDataWindow = 135;
inline constexpr int kMinLengthLimit = 25;

// The window a freshly loaded list opens with.
struct DataWindow {
  int maxLength = 0;
  int windowLength = kDataWindow;
  int startIndex = 0;
  int endIndex = 0;

  friend bool operator==(const DataWindow&, const DataWindow&) = default;
};

// The newest bars in view with six slots to spare where the list has them;
// a one-day chart shows every slot.
[[nodiscard]] DataWindow dataWindowFor(const KlineList& bars, KlineType type, bool fullScreen);

}  // namespace qorvi::kline
