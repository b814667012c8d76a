// Comparing asset ids: stock symbols as whole texts, funds by their ISIN (the
// text before the first dot), both ignoring letter case.
#pragma once

#include <QStringView>

namespace qorvi::core {

struct AssetIdEqual final {
  AssetIdEqual() = delete;
  // The parts before the first dot are equal, ignoring case.
  [[nodiscard]] static bool isSameFund(QStringView self, QStringView other);
  // The whole ids are equal, ignoring case.
  [[nodiscard]] static bool isSameStock(QStringView self, QStringView other);
};

}  // namespace qorvi::core
