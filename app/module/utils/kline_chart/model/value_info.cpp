#include "app/module/utils/kline_chart/model/value_info.h"

namespace qorvi::kline {

ValueInfo ValueInfo::fixed(QString label, QString text, QColor color) {
  return {std::move(label), std::move(text), std::move(color)};
}

ValueInfo ValueInfo::compared(QString label, QString text, const QColor& rise, const QColor& fall, const QColor& flat,
                              double value, double reference) {
  const QColor& color = value > reference ? rise : value < reference ? fall : flat;
  return {std::move(label), std::move(text), color};
}

}  // namespace qorvi::kline
