// What the card type descriptions share: the house security every security
// card starts on, the size table of a type, and the filling of a type's
// description from its table row (new cards, icon, title, data reading and
// the template import of its data keys).
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>
#include <optional>

namespace qorvi::module::custom {

// The security a new card shows and an empty stored symbol falls back to
// (deployment values "defaultCardSymbol" and "defaultCardSymbolName").
[[nodiscard]] QString defaultCardSymbol();
[[nodiscard]] QString defaultCardSymbolName();

// A type's size on the canvas; no maximum means unbounded.
struct CardGeometry {
  double width = 0;
  double height = 0;
  double minWidth = 0;
  std::optional<double> maxWidth;
  double minHeight = 0;
  std::optional<double> maxHeight;
};

struct CardTypeRow {
  QString type;
  int order = 0;
  // ":/"-less asset path of the toolbox picture.
  QString icon;
  ccview::CCCardInfo::TitleBuilder title;
  CardGeometry geometry;
  ccview::CCCardInfo::DataBuilder dataBuilder;
  // The data of a new card.
  std::function<ccview::CCCardDataPtr()> defaultData;
  // The keys of the type's data a template card may carry; none is required.
  QStringList importKeys;
};

// Fills everything but the card builder.
void describeCardType(ccview::CCCardInfo& info, CardTypeRow row);

// A new card of `type` at (x, y) with `zIndex`: id "<type>_<ms since epoch>", group 0.
[[nodiscard]] ccview::CCCardConfig newCardConfig(const QString& type, const CardGeometry& geometry, double x, double y,
                                                 int zIndex, ccview::CCCardDataPtr data);

}  // namespace qorvi::module::custom
