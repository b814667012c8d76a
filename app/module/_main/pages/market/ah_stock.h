// A row of the A/H premium ranking: the H share, its A-share leg, the A
// share in Hong Kong terms and the premium. The US fields are carried as
// received. fromJson throws on a field of the wrong kind; absent symbols
// read as "".
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module::main2::market {

struct AhStock final {
  std::optional<QString> hkName;
  std::optional<QString> cnName;
  std::optional<QString> usName;
  QString hkSymbol;
  std::optional<double> hkPrice;
  std::optional<double> hkChange;
  std::optional<double> hkChangeRate;
  QString cnSymbol;
  std::optional<double> cnPrice;
  std::optional<double> cnChange;
  std::optional<double> cnChangeRate;
  std::optional<double> cnEquivPrice;
  std::optional<double> cnRelChange;
  std::optional<double> cnRelChangeRate;
  std::optional<double> ahPremiumRate;
  Json usSymbol;
  Json usPrice;
  Json usChange;
  Json usChangeRate;
  Json usEquivPrice;
  Json usRelChange;
  Json usRelChangeRate;

  [[nodiscard]] static AhStock fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const AhStock&, const AhStock&) = default;
};

namespace AhStockExt {
// By the H share's symbol; else the row's Hong Kong name.
[[nodiscard]] std::optional<QString> getDisplayName(const AhStock& row, QWidget* context);
}

}  // namespace qorvi::module::main2::market
