#include "app/module/utils/tables/common_card/flag_icon.h"

#include "app_theme/svg_icon.h"

#include <QColor>
#include <cmath>

namespace qorvi::module {

QString flagIconPath(core::CurrencyType currency) {
  switch (currency) {
    case core::CurrencyType::HKD:
      return QStringLiteral("assets/images/gangbi.svg");
    case core::CurrencyType::CNY:
      return QStringLiteral("assets/images/renminbi.svg");
    case core::CurrencyType::USD:
      return QStringLiteral("assets/images/meiyuan.svg");
  }
  return {};
}

QPixmap buildFlagIcon(core::CurrencyType currency, qreal size, qreal devicePixelRatio) {
  const int side = static_cast<int>(std::lround(size));
  // No tint: the flags keep their own colours.
  return theme::tintedSvg(theme::assetFile(flagIconPath(currency)), QSize(side, side), QColor(), devicePixelRatio);
}

}  // namespace qorvi::module
