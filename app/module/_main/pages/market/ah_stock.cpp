#include "app/module/_main/pages/market/ah_stock.h"

#include "app/module/_main/pages/market/rank_record_fields.h"
#include "app/providers/l10n/stock_name_util.h"

#include <array>
#include <string>

namespace qorvi::module::main2::market {

namespace {

using Real = std::optional<double> AhStock::*;
struct RealField {
  const char* key;
  Real field;
};
constexpr std::array kHk{RealField{"hkPrice", &AhStock::hkPrice}, RealField{"hkChange", &AhStock::hkChange},
                         RealField{"hkChangeRate", &AhStock::hkChangeRate}};
constexpr std::array kCn{RealField{"cnPrice", &AhStock::cnPrice},
                         RealField{"cnChange", &AhStock::cnChange},
                         RealField{"cnChangeRate", &AhStock::cnChangeRate},
                         RealField{"cnEquivPrice", &AhStock::cnEquivPrice},
                         RealField{"cnRelChange", &AhStock::cnRelChange},
                         RealField{"cnRelChangeRate", &AhStock::cnRelChangeRate},
                         RealField{"ahPremiumRate", &AhStock::ahPremiumRate}};

using Raw = Json AhStock::*;
struct RawField {
  const char* key;
  Raw field;
};
constexpr std::array kUs{RawField{"usSymbol", &AhStock::usSymbol},         RawField{"usPrice", &AhStock::usPrice},
                         RawField{"usChange", &AhStock::usChange},         RawField{"usChangeRate", &AhStock::usChangeRate},
                         RawField{"usEquivPrice", &AhStock::usEquivPrice}, RawField{"usRelChange", &AhStock::usRelChange},
                         RawField{"usRelChangeRate", &AhStock::usRelChangeRate}};

Json rawOf(const Json& map, const char* key) {
  const auto it = map.find(std::string(key));
  return it == map.end() ? Json(nullptr) : *it;
}

}  // namespace

AhStock AhStock::fromJson(const Json& json) {
  AhStock row;
  row.hkName = rank_fields::text(json, "hkName");
  row.cnName = rank_fields::text(json, "cnName");
  row.usName = rank_fields::text(json, "usName");
  row.hkSymbol = rank_fields::text(json, "hkSymbol").value_or(QString());
  for (const RealField& f : kHk) row.*f.field = rank_fields::real(json, f.key);
  row.cnSymbol = rank_fields::text(json, "cnSymbol").value_or(QString());
  for (const RealField& f : kCn) row.*f.field = rank_fields::real(json, f.key);
  for (const RawField& f : kUs) row.*f.field = rawOf(json, f.key);
  return row;
}

Json AhStock::toJson() const {
  Json out = Json::object();
  out["hkName"] = rank_fields::textJson(hkName);
  out["cnName"] = rank_fields::textJson(cnName);
  out["usName"] = rank_fields::textJson(usName);
  out["hkSymbol"] = hkSymbol.toStdString();
  for (const RealField& f : kHk) out[f.key] = rank_fields::realJson(this->*f.field);
  out["cnSymbol"] = cnSymbol.toStdString();
  for (const RealField& f : kCn) out[f.key] = rank_fields::realJson(this->*f.field);
  for (const RawField& f : kUs) out[f.key] = this->*f.field;
  return out;
}

std::optional<QString> AhStockExt::getDisplayName(const AhStock& row, QWidget* context) {
  if (auto shown = l10n::StockNameUtil::displayName(row.hkSymbol, context); shown && !shown->isEmpty()) return shown;
  return row.hkName;
}

}  // namespace qorvi::module::main2::market
