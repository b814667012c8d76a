#include "app/module/_main/pages/market/hot_stock.h"

#include "app/module/_main/pages/market/rank_record_fields.h"
#include "app/providers/l10n/stock_name_util.h"

#include <array>
#include <utility>

namespace qorvi::module::main2::market {

namespace {

using HotField = std::optional<double> HotStock::*;
struct HotNumberField {
  const char* key;
  HotField field;
  bool integral;  // typed "number": a whole value goes out as an integer
};

// After "name", in the order of the record.
constexpr std::array kHotNumbers{
    HotNumberField{"last", &HotStock::last, false},
    HotNumberField{"change", &HotStock::change, false},
    HotNumberField{"changeRate", &HotStock::changeRate, false},
    HotNumberField{"volume", &HotStock::volume, true},
    HotNumberField{"amount", &HotStock::amount, true},
    HotNumberField{"amplitude", &HotStock::amplitude, false},
    HotNumberField{"min5Change", &HotStock::min5Change, false},
    HotNumberField{"min5ChangeRate", &HotStock::min5ChangeRate, true},
    HotNumberField{"min5Volume", &HotStock::min5Volume, true},
    HotNumberField{"min5Amount", &HotStock::min5Amount, false},
    HotNumberField{"min5Amplitude", &HotStock::min5Amplitude, true},
    HotNumberField{"week52High", &HotStock::week52High, false},
    HotNumberField{"week52Low", &HotStock::week52Low, false},
    HotNumberField{"totalMarketValue", &HotStock::totalMarketValue, true},
    HotNumberField{"turnoverRate", &HotStock::turnoverRate, false},
    HotNumberField{"perTtm", &HotStock::perTtm, false},
    HotNumberField{"bidAskRate", &HotStock::bidAskRate, false},
    HotNumberField{"volumeRate", &HotStock::volumeRate, false},
    HotNumberField{"yearChangeRate", &HotStock::yearChangeRate, false},
};

}  // namespace

HotStock HotStock::fromJson(const Json& json) {
  HotStock row;
  row.time = rank_fields::requiredDateTime(json, "time");
  row.symbol = rank_fields::requiredText(json, "symbol");
  row.name = rank_fields::text(json, "name");
  for (const HotNumberField& f : kHotNumbers) row.*f.field = rank_fields::real(json, f.key);
  return row;
}

Json HotStock::toJson() const {
  Json out = Json::object();
  out["time"] = rank_fields::isoJson(time);
  out["symbol"] = symbol.toStdString();
  out["name"] = rank_fields::textJson(name);
  for (const HotNumberField& f : kHotNumbers) {
    out[f.key] = f.integral ? rank_fields::number(this->*f.field) : rank_fields::realJson(this->*f.field);
  }
  return out;
}

std::optional<QString> HotStockExt::getDisplayName(const HotStock& row, QWidget* context) {
  if (auto shown = l10n::StockNameUtil::displayName(row.symbol, context); shown && !shown->isEmpty()) return shown;
  return row.name;
}

}  // namespace qorvi::module::main2::market
