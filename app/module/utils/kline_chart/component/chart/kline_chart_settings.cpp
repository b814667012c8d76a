#include "app/module/utils/kline_chart/component/chart/kline_chart_settings.h"

#include "app/module/utils/kline_chart/model/stock_chart_model.h"

#include <algorithm>

namespace qorvi::kline {

using profile::ChartIndex;

std::optional<SecurityType> securityTypeOf(core::AssetTargetType type) {
  using core::AssetTargetType;
  switch (type) {
    case AssetTargetType::stock: return SecurityType::stock;
    case AssetTargetType::INDEX: return SecurityType::INDEX;
    case AssetTargetType::etf: return SecurityType::etf;
    case AssetTargetType::plate: return SecurityType::plate;
    case AssetTargetType::warrant: return SecurityType::warrant;
    case AssetTargetType::bStock: return SecurityType::bStock;
    case AssetTargetType::bond: return SecurityType::bond;
    case AssetTargetType::trust: return SecurityType::trust;
    case AssetTargetType::unknown: return SecurityType::unknown;
    case AssetTargetType::etn: break;
  }
  return std::nullopt;
}

std::optional<KlineType> klineTypeOf(profile::KLineType type) {
  using profile::KLineType;
  switch (type) {
    case KLineType::timeSharing:
    case KLineType::preTimeSharing:
    case KLineType::postTimeSharing:
    case KLineType::inTimeSharing: return KlineType::trend;
    case KLineType::fiveDay: return KlineType::trend5;
    case KLineType::dayKLine: return KlineType::day;
    case KLineType::weekKLine: return KlineType::week;
    case KLineType::monthKLine: return KlineType::month;
    case KLineType::quarterKLine: return KlineType::quarter;
    case KLineType::yearKLine: return KlineType::year;
    case KLineType::minute: return KlineType::minute;
    case KLineType::minute3: return KlineType::minute3;
    case KLineType::minute5: return KlineType::minute5;
    case KLineType::minute15: return KlineType::minute15;
    case KLineType::minute30: return KlineType::minute30;
    case KLineType::minute60: return KlineType::minute60;
    case KLineType::minute120: return KlineType::minute120;
    case KLineType::minute240: return KlineType::minute240;
  }
  return std::nullopt;
}

std::optional<CandleMode> candleModeOf(profile::Restoration restoration) {
  switch (restoration) {
    case profile::Restoration::pre: return CandleMode::forward;
    case profile::Restoration::post: return CandleMode::backward;
    case profile::Restoration::no: return CandleMode::none;
  }
  return std::nullopt;
}

std::optional<quote::USTradePhaseType> usPhaseOf(profile::KLineType type) {
  switch (type) {
    case profile::KLineType::preTimeSharing: return quote::USTradePhaseType::preMarket;
    case profile::KLineType::inTimeSharing: return quote::USTradePhaseType::middleMarket;
    case profile::KLineType::postTimeSharing: return quote::USTradePhaseType::afterMarket;
    default: return std::nullopt;
  }
}

std::optional<TradeSession> tradeSessionOf(quote::USTradePhaseType phase) {
  using quote::USTradePhaseType;
  switch (phase) {
    case USTradePhaseType::preMarket: return TradeSession::before;
    case USTradePhaseType::middleMarket: return TradeSession::open;
    case USTradePhaseType::afterMarket: return TradeSession::after;
    case USTradePhaseType::all: return TradeSession::all;
    case USTradePhaseType::eod: return TradeSession::eod;
    case USTradePhaseType::none: break;
  }
  return std::nullopt;
}

std::optional<ElementStyle> elementStyleOf(profile::LineType type) {
  switch (type) {
    case profile::LineType::filled: return ElementStyle::solid;
    case profile::LineType::outlet: return ElementStyle::hollow;
    case profile::LineType::us: return ElementStyle::usa;
    case profile::LineType::line: return ElementStyle::line;
    case profile::LineType::mountain: return ElementStyle::mountain;
  }
  return std::nullopt;
}

std::optional<MainIndicator> mainIndicatorOf(ChartIndex index) {
  switch (index) {
    case ChartIndex::ma: return MainIndicator::MA;
    case ChartIndex::boll: return MainIndicator::BOLL;
    case ChartIndex::ema: return MainIndicator::EMA;
    case ChartIndex::sar: return MainIndicator::SAR;
    default: return std::nullopt;
  }
}

std::optional<SecondaryIndicator> secondaryIndicatorOf(ChartIndex index) {
  switch (index) {
    case ChartIndex::mavol:
    case ChartIndex::amount: return SecondaryIndicator::MAVOL;
    case ChartIndex::macd: return SecondaryIndicator::MACD;
    case ChartIndex::kdj: return SecondaryIndicator::KDJ;
    case ChartIndex::rsi: return SecondaryIndicator::RSI;
    case ChartIndex::wr: return SecondaryIndicator::WMSR;
    case ChartIndex::obv: return SecondaryIndicator::OBV;
    case ChartIndex::dmi: return SecondaryIndicator::DMI;
    default: return std::nullopt;
  }
}

std::optional<quote::KlineType> quotePeriodOf(KlineType type) {
  switch (type) {
    case KlineType::minute: return quote::KlineType::min1;
    case KlineType::minute3: return quote::KlineType::min3;
    case KlineType::minute5: return quote::KlineType::min5;
    case KlineType::minute15: return quote::KlineType::min15;
    case KlineType::minute30: return quote::KlineType::min30;
    case KlineType::minute60: return quote::KlineType::min60;
    case KlineType::minute120: return quote::KlineType::min120;
    case KlineType::minute240: return quote::KlineType::min240;
    case KlineType::day: return quote::KlineType::day;
    case KlineType::week: return quote::KlineType::week;
    case KlineType::month: return quote::KlineType::month;
    case KlineType::quarter: return quote::KlineType::quarter;
    case KlineType::year: return quote::KlineType::year;
    case KlineType::trend:
    case KlineType::trend5: break;
  }
  return std::nullopt;
}

quote::AdjustedMode adjustedModeOf(CandleMode mode) {
  switch (mode) {
    case CandleMode::forward: return quote::AdjustedMode::forward;
    case CandleMode::backward: return quote::AdjustedMode::backward;
    case CandleMode::none: break;
  }
  return quote::AdjustedMode::none;
}

std::optional<quote::USTradePhaseType> usPhaseOfSession(TradeSession session) {
  switch (session) {
    case TradeSession::before: return quote::USTradePhaseType::preMarket;
    case TradeSession::open: return quote::USTradePhaseType::middleMarket;
    case TradeSession::after: return quote::USTradePhaseType::afterMarket;
    case TradeSession::eod: return quote::USTradePhaseType::eod;
    case TradeSession::all: break;
  }
  return std::nullopt;
}

namespace {

template <class T>
bool contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

DisplaySettings displaySettings(const profile::KLineSettingModel& s, KlineType type, const DisplayOverrides& o) {
  DisplaySettings d;
  d.crossLineFollowPrice = !contains(s.crossLine, profile::CrossLine::followGesture);
  d.crossLineAutoClose = !contains(s.crossLine, profile::CrossLine::longPressFixed);
  d.showPreCloseLine = contains(s.views, profile::KLineView::preClose);
  d.showLatestPriceLine = o.isShowLatestPriceLine.value_or(contains(s.views, profile::KLineView::currentPrice));
  d.showMaxMinValue = o.isShowMaxMinValue.value_or(contains(s.views, profile::KLineView::lowAndHigh));
  d.elementStyle = elementStyleOf(s.lineType).value_or(ElementStyle::hollow);
  d.mainIndicator = s.kLineMainIndices.empty()
                        ? MainIndicator::NONE
                        : mainIndicatorOf(s.kLineMainIndices.front()).value_or(MainIndicator::NONE);
  if (o.secondaryIndicator) {
    d.secondaryIndicators = {secondaryIndicatorOf(*o.secondaryIndicator).value_or(SecondaryIndicator::NONE)};
  } else if (!s.kLineSecondaryIndices.empty() || !s.timeSharingIndices.empty()) {
    const auto& list = isTrendType(type) ? s.timeSharingIndices : s.kLineSecondaryIndices;
    for (ChartIndex index : list) {
      d.secondaryIndicators.push_back(secondaryIndicatorOf(index).value_or(SecondaryIndicator::NONE));
    }
  }
  return d;
}

DataWindow dataWindowFor(const KlineList& bars, KlineType type, bool fullScreen) {
  DataWindow w;
  w.windowLength = fullScreen ? kFullScreenDataWindow : kDataWindow;
  w.maxLength = std::max(int(bars.size()), w.windowLength);
  if (type == KlineType::trend) {
    w.startIndex = 0;
    w.endIndex = w.maxLength;
    return w;
  }
  const int c = std::max(w.maxLength - w.windowLength, 0);
  const int l = lastRealIndex(bars);
  w.startIndex = c;
  w.endIndex = l + 6 - c >= w.windowLength ? l + 6 : w.windowLength + c;
  return w;
}

}  // namespace qorvi::kline
