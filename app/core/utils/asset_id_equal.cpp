#include "app/core/utils/asset_id_equal.h"

namespace qorvi::core {

namespace {

QStringView beforeFirstDot(QStringView id) {
  const qsizetype dot = id.indexOf(u'.');
  return dot < 0 ? id : id.first(dot);
}

}  // namespace

bool AssetIdEqual::isSameFund(QStringView self, QStringView other) {
  return beforeFirstDot(self).compare(beforeFirstDot(other), Qt::CaseInsensitive) == 0;
}

bool AssetIdEqual::isSameStock(QStringView self, QStringView other) {
  return self.compare(other, Qt::CaseInsensitive) == 0;
}

}  // namespace qorvi::core
