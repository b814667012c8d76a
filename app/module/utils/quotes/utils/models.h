// Value types shared by the quote pages: the rise/fall verdict of a figure,
// the tabs of the security detail page with the events of their paged lists,
// and the tag of the asset id handed down a page.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/utils/new_type.h"
#include "app/quote/data/quote_enums.h"
#include "streams/event_bus.h"
#include "utils/enum_support.h"

#include <QColor>
#include <QString>
#include <optional>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::quotes {

QORVI_ENUM(ValueType, rise, fall, normal);

namespace ValueTypeColor {

// Rise or fall colour (swapped by the user's reversal), flat for normal.
[[nodiscard]] QColor color(ValueType type, const theme::AppTheme& theme);
// `value` against `reference`: normal for a missing value, and for 0 when
// `zeroNull` is set.
[[nodiscard]] ValueType compareResult(std::optional<double> value, double reference, bool zeroNull = false);

}  // namespace ValueTypeColor

using core::AssetDetailTab;

// The family of the detail page's events on the quote event bus; a listener
// of AssetDetailEvent hears all of them.
struct AssetDetailEvent : streams::BusEvent {};

// Signals of a detail tab's paged list.
struct AssetDetailLoadMoreEvent : AssetDetailEvent {
  explicit AssetDetailLoadMoreEvent(AssetDetailTab tab) : tab(tab) {}
  AssetDetailTab tab;
};
#define QORVI_LOAD_MORE_EVENT(Name) \
  struct Name final : AssetDetailLoadMoreEvent { \
    using AssetDetailLoadMoreEvent::AssetDetailLoadMoreEvent; \
  };
QORVI_LOAD_MORE_EVENT(AssetDetailLoadMoreInitial)
QORVI_LOAD_MORE_EVENT(AssetDetailLoadMoreBegin)
QORVI_LOAD_MORE_EVENT(AssetDetailLoadMoreEnd)
QORVI_LOAD_MORE_EVENT(AssetDetailLoadMoreError)
QORVI_LOAD_MORE_EVENT(AssetDetailLoadMoreHidden)
QORVI_LOAD_MORE_EVENT(AssetDetailLoadMoreNoData)
#undef QORVI_LOAD_MORE_EVENT

// The page moves to another security.
struct AssetDetailSwitchAsset final : AssetDetailEvent {
  AssetDetailSwitchAsset(QString assetId, quote::AssetTargetType targetType)
      : assetId(std::move(assetId)), targetType(targetType) {}
  QString assetId;
  quote::AssetTargetType targetType;
};

struct AssetIdTag {};
// The asset id a detail page hands down through an Environment.
using _AssetId = core::NewType<AssetIdTag, QString>;

}  // namespace qorvi::module::quotes
