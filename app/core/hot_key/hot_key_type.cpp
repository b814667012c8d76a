#include "app/core/hot_key/hot_key_type.h"

#include <array>

namespace qorvi::core {

namespace {

constexpr const char16_t* kNames[] = {
    u"showOrHide",
    u"toNextTab",
    u"toPreTab",
    u"toWatchlistTab",
    u"toMarketTab",
    u"toFinancingTab",
    u"toTradeTab",
    u"toInfoTab",
    u"toAssetTab",
    u"toFunctionTab",
    u"toPanelTab",
    u"changeSkin",
    u"tradeBuy",
    u"tradeSell",
    u"tradeCancel",
    u"tradeChange",
    u"tradeFastPage",
    u"tradeRefresh",
    u"tradeFillFirstBuyPrice",
    u"tradeFillFirstSellPrice",
    u"tradeFillMarketPrice",
    u"tradeFillFull",
    u"tradeFillHalf",
    u"tradeFillThird",
    u"tradeFillFourth",
    u"tradeFillMaxBuy",
    u"tradeFillHalfMaxBuy",
    u"tradeFillThirdMaxBuy",
    u"tradeFillFourthMaxBuy",
    u"tradeFillMaxSell",
    u"tradeFillHalfMaxSell",
    u"tradeFillThirdMaxSell",
    u"tradeFillFourthMaxSell",
    u"tradePriceInputAdd",
    u"tradePriceInputSubtract",
    u"tradeVolumeInputAdd",
    u"tradeVolumeInputSubtract",
    u"marketChangeKline",
    u"marketChangePeriod",
    u"addWatchlist",
    u"removeWatchlist",
    u"fullScreenStock",
    u"restorationSwitch",
    u"refreshMarket",
    u"assetDetail",
};
static_assert(std::size(kNames) == kHotKeyTypeCount);

const std::array<HotKeyType, kHotKeyTypeCount>& allTypes() {
  static const std::array<HotKeyType, kHotKeyTypeCount> types = [] {
    std::array<HotKeyType, kHotKeyTypeCount> t{};
    for (int i = 0; i < kHotKeyTypeCount; ++i) {
      t[i] = static_cast<HotKeyType>(i);
    }
    return t;
  }();
  return types;
}

}  // namespace

QString HotKeyTypeHelper::name(HotKeyType type) { return QString::fromUtf16(kNames[static_cast<int>(type)]); }

QString HotKeyTypeHelper::textOf(HotKeyType type) { return QStringLiteral("HotKeyType.") + name(type); }

std::optional<HotKeyType> HotKeyTypeHelper::fromName(QStringView name) {
  for (int i = 0; i < kHotKeyTypeCount; ++i) {
    if (name == QStringView(kNames[i])) {
      return static_cast<HotKeyType>(i);
    }
  }
  return std::nullopt;
}

std::span<const HotKeyType> HotKeyTypeHelper::values() { return allTypes(); }

bool HotKeyTypeHelper::inSystem(HotKeyType type) { return type == HotKeyType::showOrHide; }

}  // namespace qorvi::core
