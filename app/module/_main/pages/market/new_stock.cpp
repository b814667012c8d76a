#include "app/module/_main/pages/market/new_stock.h"

#include "app/module/_main/pages/market/rank_record_fields.h"
#include "app/providers/l10n/stock_name_util.h"

#include <array>

namespace qorvi::module::main2::market {

namespace {

using NewField = std::optional<double> NewStock::*;
struct NewNumberField {
  const char* key;
  NewField field;
};

// After "listingDate", in the order of the record; all typed "number".
constexpr std::array kNewNumbers{
    NewNumberField{"firstDayChangeRate", &NewStock::firstDayChangeRate},
    NewNumberField{"totalChangeRate", &NewStock::totalChangeRate},
    NewNumberField{"issuePrice", &NewStock::issuePrice},
    NewNumberField{"changeRate", &NewStock::changeRate},
    NewNumberField{"volume", &NewStock::volume},
    NewNumberField{"amount", &NewStock::amount},
    NewNumberField{"continuousRiseDays", &NewStock::continuousRiseDays},
    NewNumberField{"yearChangeRate", &NewStock::yearChangeRate},
    NewNumberField{"oneLotSuccRate", &NewStock::oneLotSuccRate},
    NewNumberField{"applyLotsFor1Lot", &NewStock::applyLotsFor1Lot},
    NewNumberField{"subMultiple", &NewStock::subMultiple},
    NewNumberField{"htOneLotProfitFD", &NewStock::htOneLotProfitFD},
};

}  // namespace

NewStock NewStock::fromJson(const Json& json) {
  NewStock row;
  row.symbol = rank_fields::requiredText(json, "symbol");
  row.name = rank_fields::text(json, "name");
  row.price = rank_fields::real(json, "price");
  row.time = rank_fields::requiredDateTime(json, "time");
  row.listingDate = rank_fields::requiredDateTime(json, "listingDate");
  for (const NewNumberField& f : kNewNumbers) row.*f.field = rank_fields::real(json, f.key);
  return row;
}

Json NewStock::toJson() const {
  Json out = Json::object();
  out["symbol"] = symbol.toStdString();
  out["name"] = rank_fields::textJson(name);
  out["price"] = rank_fields::number(price);
  out["time"] = rank_fields::isoJson(time);
  out["listingDate"] = rank_fields::dateText(listingDate.date()).toStdString();
  for (const NewNumberField& f : kNewNumbers) out[f.key] = rank_fields::number(this->*f.field);
  return out;
}

std::optional<QString> NewStockExt::getDisplayName(const NewStock& row, QWidget* context) {
  if (auto shown = l10n::StockNameUtil::displayName(row.symbol, context); shown && !shown->isEmpty()) return shown;
  return row.name;
}

}  // namespace qorvi::module::main2::market
