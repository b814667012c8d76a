// The application's hot-key actions. A binding's id is the name of one of
// them; the name is what crosses windows and is stored per user.
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace qorvi::core {

enum class HotKeyType : quint8 {
  showOrHide,
  toNextTab,
  toPreTab,
  toWatchlistTab,
  toMarketTab,
  toFinancingTab,
  toTradeTab,
  toInfoTab,
  toAssetTab,
  toFunctionTab,
  toPanelTab,
  changeSkin,
  tradeBuy,
  tradeSell,
  tradeCancel,
  tradeChange,
  tradeFastPage,
  tradeRefresh,
  tradeFillFirstBuyPrice,
  tradeFillFirstSellPrice,
  tradeFillMarketPrice,
  tradeFillFull,
  tradeFillHalf,
  tradeFillThird,
  tradeFillFourth,
  tradeFillMaxBuy,
  tradeFillHalfMaxBuy,
  tradeFillThirdMaxBuy,
  tradeFillFourthMaxBuy,
  tradeFillMaxSell,
  tradeFillHalfMaxSell,
  tradeFillThirdMaxSell,
  tradeFillFourthMaxSell,
  tradePriceInputAdd,
  tradePriceInputSubtract,
  tradeVolumeInputAdd,
  tradeVolumeInputSubtract,
  marketChangeKline,
  marketChangePeriod,
  addWatchlist,
  removeWatchlist,
  fullScreenStock,
  restorationSwitch,
  refreshMarket,
  assetDetail,
};

inline constexpr int kHotKeyTypeCount = 45;

class HotKeyTypeHelper final {
public:
  [[nodiscard]] static QString name(HotKeyType type);
  // "HotKeyType.tradeBuy".
  [[nodiscard]] static QString textOf(HotKeyType type);
  // The type of that name (the first in declaration order), or none.
  [[nodiscard]] static std::optional<HotKeyType> fromName(QStringView name);
  [[nodiscard]] static std::span<const HotKeyType> values();
  // Whether the action works system-wide (it has a handler in the system set).
  [[nodiscard]] static bool inSystem(HotKeyType type);
};

}  // namespace qorvi::core
