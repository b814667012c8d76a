#include "app/module/utils/charts/mini_chart/data_model.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qorvi::charts {

int DataModel::compare(const DataModel& other) const {
  if (!time || !other.time) return time.has_value() - other.time.has_value();
  if (*time == *other.time) return 0;
  return *time > *other.time ? 1 : -1;
}

QString DataModel::toString() const {
  const QString when = time ? time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QStringLiteral("null");
  // Shortest text that reads back to the same double; whole values keep ".0".
  QString number = QString::number(value, 'g', QLocale::FloatingPointShortest);
  if (std::isfinite(value) && !number.contains(u'.') && !number.contains(u'e')) number += QStringLiteral(".0");
  return QStringLiteral("DataModel >>> ") + when + QStringLiteral("  >>> ") + number;
}

void sortPoints(std::vector<DataModel>& points) {
  std::stable_sort(points.begin(), points.end(), [](const DataModel& a, const DataModel& b) { return a.compare(b) < 0; });
}

}  // namespace qorvi::charts
