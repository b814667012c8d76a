#include "app/module/quotes/pages/widgets/list_cells.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"

#include <QWidget>

namespace qorvi::module::quotes {

QString listPriceText(std::optional<double> value, bool withSign) {
  core::DecimalFormatter::Options o;
  o.floatDigits = 3;
  o.notAllowZero = true;
  o.withSymbol = withSign;
  return core::DecimalFormatter(o).format(value);
}

QString listPercentText(std::optional<double> value, bool withSign) {
  if (!value) return QStringLiteral("--");
  core::PercentFormatter::PercentOptions o;
  o.mulFactor = false;
  o.withSymbol = withSign;
  return core::PercentFormatter(o).format(value);
}

QString listAmountText(std::optional<double> value) { return core::AmountFormatter().format(value); }

void placeFilterOverlay(QWidget* panel, QWidget* scrim, const QRect& area) {
  if (panel == nullptr) return;
  const int panelHeight = area.height() * 3 / 4;
  panel->setGeometry(area.left(), area.top(), area.width(), panelHeight);
  panel->raise();
  if (scrim != nullptr) {
    scrim->setGeometry(area.left(), area.top() + panelHeight, area.width(), area.height() - panelHeight);
    scrim->raise();
  }
}

}  // namespace qorvi::module::quotes
