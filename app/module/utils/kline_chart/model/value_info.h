// One labelled value of the cross-line read-out ("开盘" and its price), with
// the colour its value is written in.
#pragma once

#include "app_theme/kline_chart_style.h"

#include <QColor>
#include <QString>

namespace qorvi::kline {

struct ValueInfo {
  QString label;
  QString text;
  // The chart's read-out colour unless a colour is given.
  QColor color = QColor::fromRgba(theme::KLineChartStyle::readOutValue);

  // In a fixed colour.
  [[nodiscard]] static ValueInfo fixed(QString label, QString text, QColor color);
  // `rise` above the reference, `fall` below it, `flat` otherwise (a NaN on
  // either side included).
  [[nodiscard]] static ValueInfo compared(QString label, QString text, const QColor& rise, const QColor& fall,
                                          const QColor& flat, double value, double reference);

  friend bool operator==(const ValueInfo&, const ValueInfo&) = default;
};

}  // namespace qorvi::kline
