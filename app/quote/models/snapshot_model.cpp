#include "app/quote/models/snapshot_model.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"
#include "safe_convert/element_converters.h"

#include <array>
#include <string>
#include <unordered_map>

namespace qorvi::quote {

namespace {

namespace sc = safe_convert;

constexpr SnapshotField textField(std::string_view name, int index, std::optional<QString> SnapshotModel::*p) {
  return {name, index, SnapshotFieldKind::text, p, nullptr, nullptr};
}
constexpr SnapshotField realField(std::string_view name, int index, std::optional<double> SnapshotModel::*p) {
  return {name, index, SnapshotFieldKind::real, nullptr, p, nullptr};
}
constexpr SnapshotField integerField(std::string_view name, int index, std::optional<qint64> SnapshotModel::*p) {
  return {name, index, SnapshotFieldKind::integer, nullptr, nullptr, p};
}

#define F(member, index, kind) kind##Field(#member, index, &SnapshotModel::member)
constexpr std::array kSnapshotFields{
    F(name, 1, text),
    F(time, 2, text),
    F(preClose, 3, real),
    F(open, 4, real),
    F(high, 5, real),
    F(low, 6, real),
    F(close, 7, real),
    F(last, 8, real),
    F(volume, 9, integer),
    F(amount, 10, real),
    F(shortShares, 11, real),
    F(shortTurnover, 12, real),
    F(exchangeRate, 13, real),
    F(change, 14, real),
    F(changeRate, 15, real),
    F(amplitude, 16, real),
    F(avgPrice, 18, real),
    F(totalShares, 27, integer),
    F(totalMarketValue, 28, real),
    F(circulationShares, 29, integer),
    F(circulationMarketValue, 30, real),
    F(epsLyr, 31, real),
    F(epsTtm, 32, real),
    F(nav, 33, real),
    F(totalAsset, 34, real),
    F(totalLiabilities, 35, real),
    F(dpsLyr, 36, real),
    F(dpsTtm, 37, real),
    F(dividendRateLyr, 38, real),
    F(dividendRateTtm, 39, real),
    F(perLyr, 40, real),
    F(perTtm, 41, real),
    F(perForecast, 42, real),
    F(turnoverRate, 43, real),
    F(bidAskRate, 44, real),
    F(bidAskDiff, 45, real),
    F(volumeRate, 46, real),
    F(week52High, 47, real),
    F(week52Low, 48, real),
    F(historyHigh, 49, real),
    F(historyLow, 50, real),
    F(netProfit, 51, real),
    F(pbr, 52, real),
    F(peg, 53, real),
    F(roe, 54, real),
    F(grossProfitRate, 55, real),
    F(profitMargin, 56, real),
    F(rise, 57, integer),
    F(fall, 58, integer),
    F(flat, 59, integer),
    F(callLevel, 60, real),
    F(delta, 61, real),
    F(effectiveGearing, 62, real),
    F(entRatio, 63, real),
    F(gearingRate, 64, real),
    F(issuer, 65, text),
    F(iv, 66, real),
    F(lowerStrikes, 67, real),
    F(maturityDate, 68, text),
    F(moneyness, 69, real),
    F(outstanding, 70, real),
    F(outstandingRate, 71, real),
    F(premium, 72, real),
    F(spotCallLevel, 73, real),
    F(status, 74, text),
    F(strike, 75, real),
    F(upperStrikes, 76, real),
    F(actualGearing, 77, real),
    F(breakeven, 78, real),
    F(entPrice, 79, real),
    F(lastTradingDate, 80, text),
    F(entRate, 81, real),
    F(ffEpsReported, 82, real),
    F(underlying, 83, text),
    F(tradingCurrency, 84, text),
    F(limitUp, 85, real),
    F(limitDown, 86, real),
    F(ask, 87, real),
    F(bid, 88, real),
    F(sessionId, 89, integer),
    F(topStockName, 90, text),
    F(topStockSymbol, 91, text),
    F(topStockChange, 92, real),
    F(topStockChangeRate, 93, real),
    F(min5Change, 94, real),
    F(min5ChangeRate, 95, real),
    F(min5Volume, 96, integer),
    F(min5Amount, 97, real),
    F(min5Amplitude, 98, real),
    F(yearChangeRate, 99, real),
    F(isInline, 100, integer),
};
#undef F

static_assert(kSnapshotFields.size() + 1 == SnapshotFields::kCount);

constexpr bool ascendingIndexes() {
  for (std::size_t i = 1; i < kSnapshotFields.size(); ++i) {
    if (kSnapshotFields[i - 1].storeIndex >= kSnapshotFields[i].storeIndex) return false;
  }
  return kSnapshotFields.front().storeIndex > 0 && kSnapshotFields.back().storeIndex == SnapshotFields::kMaxStoreIndex;
}
static_assert(ascendingIndexes());

const std::unordered_map<std::string_view, const SnapshotField*>& fieldsByName() {
  static const auto map = [] {
    std::unordered_map<std::string_view, const SnapshotField*> m;
    m.reserve(kSnapshotFields.size());
    for (const SnapshotField& f : kSnapshotFields) m.emplace(f.name, &f);
    return m;
  }();
  return map;
}

const std::array<const SnapshotField*, SnapshotFields::kMaxStoreIndex + 1>& fieldsByIndex() {
  static const auto table = [] {
    std::array<const SnapshotField*, SnapshotFields::kMaxStoreIndex + 1> t{};
    for (const SnapshotField& f : kSnapshotFields) t[static_cast<std::size_t>(f.storeIndex)] = &f;
    return t;
  }();
  return table;
}

// The readers of fromJson, by kind.
void readField(const SnapshotField& f, SnapshotModel& m, const Json& value) {
  switch (f.kind) {
    case SnapshotFieldKind::text: m.*f.text = sc::stringNullableConvert(value); break;
    case SnapshotFieldKind::real: m.*f.real = sc::doubleNullableConvert(value); break;
    case SnapshotFieldKind::integer: m.*f.integer = model_json::toQint64(sc::intNullableConvert(value)); break;
  }
}

void appendUnchecked(Json::object_t& object, std::string_view key, Json value) {
  // Keys of the table are distinct: skip the ordered map's search per insert.
  object.Container::emplace_back(std::string(key), std::move(value));
}

}  // namespace

bool SnapshotField::isPresent(const SnapshotModel& model) const {
  switch (kind) {
    case SnapshotFieldKind::text: return (model.*text).has_value();
    case SnapshotFieldKind::real: return (model.*real).has_value();
    case SnapshotFieldKind::integer: return (model.*integer).has_value();
  }
  return false;
}

void SnapshotField::clear(SnapshotModel& model) const {
  switch (kind) {
    case SnapshotFieldKind::text: (model.*text).reset(); break;
    case SnapshotFieldKind::real: (model.*real).reset(); break;
    case SnapshotFieldKind::integer: (model.*integer).reset(); break;
  }
}

void SnapshotField::assign(SnapshotModel& model, const Json& value) const {
  switch (kind) {
    case SnapshotFieldKind::text: model.*text = core::asTOrNull4Value<QString>(value); break;
    case SnapshotFieldKind::real: model.*real = core::asTOrNull4Value<double>(value); break;
    case SnapshotFieldKind::integer: model.*integer = model_json::toQint64(core::asTOrNull4Value<std::int64_t>(value)); break;
  }
}

Json SnapshotField::toJson(const SnapshotModel& model) const {
  switch (kind) {
    case SnapshotFieldKind::text: {
      const auto& v = model.*text;
      return v ? Json(v->toStdString()) : Json();
    }
    case SnapshotFieldKind::real: {
      const auto& v = model.*real;
      return v ? Json(*v) : Json();
    }
    case SnapshotFieldKind::integer: {
      const auto& v = model.*integer;
      return v ? Json(static_cast<std::int64_t>(*v)) : Json();
    }
  }
  return {};
}

std::span<const SnapshotField> SnapshotFields::all() { return kSnapshotFields; }

const SnapshotField* SnapshotFields::byName(std::string_view name) {
  const auto& map = fieldsByName();
  const auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

const SnapshotField* SnapshotFields::byStoreIndex(int index) {
  if (index < 0 || index > kMaxStoreIndex) return nullptr;
  return fieldsByIndex()[static_cast<std::size_t>(index)];
}

SnapshotModel SnapshotModel::fromJson(const Json& map) {
  SnapshotModel m;
  if (!map.is_object()) return m;
  // One pass over the members: the object's own lookup is a linear search.
  for (const auto& [key, value] : map.items()) {
    if (key == "symbol") {
      m.symbol = sc::stringNullableConvert(value).value_or(QString());
    } else if (const SnapshotField* f = SnapshotFields::byName(key)) {
      readField(*f, m, value);
    }
  }
  return m;
}

Json SnapshotModel::toJson() const {
  Json out = Json::object();
  auto& object = out.get_ref<Json::object_t&>();
  object.reserve(SnapshotFields::kCount);
  appendUnchecked(object, "symbol", Json(symbol.toStdString()));
  for (const SnapshotField& f : kSnapshotFields) appendUnchecked(object, f.name, f.toJson(*this));
  return out;
}

void SnapshotModel::set(std::string_view key, const Json& value, bool override) {
  if (!override && value.is_null()) return;
  const SnapshotField* f = key == "price" ? SnapshotFields::byName("last") : SnapshotFields::byName(key);
  if (f) f->assign(*this, value);
}

USTradePhaseType SnapshotModel::tradePhase() const { return USTradePhaseTypeExtend::fromValue(sessionId); }

bool operator==(const SnapshotModel& a, const SnapshotModel& b) {
  if (a.symbol != b.symbol) return false;
  for (const SnapshotField& f : kSnapshotFields) {
    switch (f.kind) {
      case SnapshotFieldKind::text:
        if (a.*f.text != b.*f.text) return false;
        break;
      case SnapshotFieldKind::real:
        if (a.*f.real != b.*f.real) return false;
        break;
      case SnapshotFieldKind::integer:
        if (a.*f.integer != b.*f.integer) return false;
        break;
    }
  }
  return true;
}

}  // namespace qorvi::quote
