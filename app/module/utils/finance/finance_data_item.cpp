#include "app/module/utils/finance/finance_data_item.h"

#include <QHashFunctions>
#include <QStringList>
#include <cmath>

namespace qorvi::module::finance {

DataItem::DataItem(QString label, std::vector<std::optional<double>> values)
    : _label(std::move(label)), _values(std::move(values)) {
  _plotValues.reserve(_values.size());
  for (std::optional<double>& v : _values) {
    if (v && !std::isfinite(*v)) v.reset();
    _plotValues.push_back(v.value_or(0.0));
  }
}

QString DataItem::toString() const {
  QStringList parts;
  parts.reserve(qsizetype(_plotValues.size()));
  for (double v : _plotValues) parts << QString::number(v);
  return _label + QStringLiteral(": [") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

std::size_t qHash(const DataItem& item, std::size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, item.label());
  for (const std::optional<double>& v : item.values()) seed = combine(seed, v ? ::qHash(*v) : std::size_t(0x9e37));
  return seed;
}

}  // namespace qorvi::module::finance
