#include "app/quote/grey_market/grey_market_quote.h"

#include "app/quote/cache/cache_manager.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace qorvi::quote {

namespace {

using Member = GreyText GreyMarketQuoteFields::*;

struct FieldEntry {
  const char* name;
  Member member;
};

constexpr std::array<FieldEntry, GreyMarketQuote::kFieldCount> kFields{{
#define QORVI_GREY_ENTRY(name) {#name, &GreyMarketQuoteFields::name},
    QORVI_GREY_MARKET_QUOTE_FIELDS(QORVI_GREY_ENTRY)
#undef QORVI_GREY_ENTRY
}};

bool allDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

GreyText deriveStockCode(const GreyText& shortCode) {
  if (!shortCode || !allDigits(*shortCode)) return shortCode;
  return shortCode->rightJustified(5, u'0') + QStringLiteral(".hk");
}

GreyText textOf(const Json& value, std::string_view key) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) {
    throw GreyMarketQuoteTypeError("grey-market quote field " + std::string(key) + " is not a text");
  }
  const std::string& text = value.get_ref<const std::string&>();
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// JSON key -> field, for one pass over an object's members.
const std::unordered_map<std::string_view, Member>& fieldIndex() {
  static const auto index = [] {
    std::unordered_map<std::string_view, Member> map;
    for (const FieldEntry& entry : kFields) map.emplace(entry.name, entry.member);
    return map;
  }();
  return index;
}

// Decimal notation: an optional sign, digits with at most one point (at
// least one digit), an optional exponent; no blanks or separators. Gives the
// length of the mantissa, or -1.
qsizetype decimalMantissa(QStringView t) {
  qsizetype i = (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return -1;
  const qsizetype mantissa = i;
  if (i == t.size()) return mantissa;
  if (t[i] != u'e' && t[i] != u'E') return -1;
  ++i;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  if (i == t.size()) return -1;
  for (; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return -1;
  }
  return mantissa;
}

bool isPlainDecimal(QStringView t) { return decimalMantissa(t) >= 0; }

std::optional<double> readPlainDecimal(QStringView t) {
  if (!isPlainDecimal(t)) return std::nullopt;
  if (t[0] == u'+') t = t.sliced(1);
  char buffer[64];
  if (t.size() >= qsizetype(sizeof buffer)) {
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
  }
  for (qsizetype i = 0; i < t.size(); ++i) buffer[i] = char(t[i].unicode());
  double value = 0;
  const auto [end, error] = std::from_chars(buffer, buffer + t.size(), value);
  if (error != std::errc() || end != buffer + t.size()) return std::nullopt;
  return value;
}

// The nominal price read as a decimal is zero (or unreadable, which counts as zero).
bool nominalIsZero(const GreyText& nominal) {
  if (!nominal) return true;
  const QStringView t = QStringView(*nominal).trimmed();
  const qsizetype mantissa = decimalMantissa(t);
  if (mantissa < 0) return true;
  for (const QChar c : t.first(mantissa)) {
    if (c >= u'1' && c <= u'9') return false;
  }
  return true;
}

std::optional<qint64> wholeOf(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return static_cast<qint64>(*value);
}

// The snapshot fields taken from the record (steps shared by both models).
std::shared_ptr<SnapshotModel> recordSnapshot(const GreyMarketQuote& quote, const QString& symbol) {
  const GreyMarketQuoteFields& f = quote.fields();
  std::optional<double> changeRate = GreyMarketQuote::tryParse(f.percentagePriceChange);
  if (changeRate) *changeRate *= 100;
  std::optional<double> change = GreyMarketQuote::tryParse(f.dollarPriceChange);
  if (nominalIsZero(f.nominalPrice)) {
    change.reset();
    changeRate.reset();
  }
  auto snapshot = std::make_shared<SnapshotModel>();
  snapshot->symbol = symbol;
  snapshot->preClose = GreyMarketQuote::tryParse(f.offerPrice);
  snapshot->open = GreyMarketQuote::tryParse(f.openPrice);
  snapshot->high = GreyMarketQuote::tryParse(f.highPrice);
  snapshot->low = GreyMarketQuote::tryParse(f.lowPrice);
  snapshot->last = GreyMarketQuote::tryParse(f.nominalPrice);
  snapshot->volume = wholeOf(GreyMarketQuote::tryParse(f.noOfSharesTraded));
  snapshot->amount = GreyMarketQuote::tryParse(f.turnover);
  snapshot->change = change;
  snapshot->changeRate = changeRate;
  return snapshot;
}

}  // namespace

GreyMarketQuote::GreyMarketQuote(GreyMarketQuoteFields fields)
    : _fields(std::move(fields)), _stockCode(deriveStockCode(_fields.shortStockCode)) {}

GreyMarketQuote GreyMarketQuote::fromJson(const Json& json) {
  if (!json.is_object()) throw GreyMarketQuoteTypeError("grey-market quote is not an object");
  GreyMarketQuoteFields fields;
  const auto& index = fieldIndex();
  const Json* stockCode = nullptr;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const auto found = index.find(key);
    if (found != index.end()) {
      fields.*found->second = textOf(it.value(), key);
    } else if (key == "stockCode") {
      stockCode = &it.value();
    }
  }
  if (!fields.shortStockCode && stockCode) fields.shortStockCode = textOf(*stockCode, "stockCode");
  return GreyMarketQuote(std::move(fields));
}

Json GreyMarketQuote::toJson() const {
  Json out = Json::object();
  for (const FieldEntry& entry : kFields) {
    const GreyText& value = _fields.*entry.member;
    out[entry.name] = value ? Json(value->toStdString()) : Json(nullptr);
  }
  return out;
}

GreyMarketQuote GreyMarketQuote::copyWith(const GreyMarketQuoteChanges& c) const {
  GreyMarketQuoteFields f = _fields;
  const auto set = [](GreyText& field, const GreyText& value) {
    if (value) field = value;
  };
  set(f.shortStockCode, c.shortStockCode);
  set(f.englishName, c.englishName);
  set(f.tcChineseName, c.tcChineseName);
  set(f.simChineseName, c.simChineseName);
  set(f.nominalPrice, c.nominalPrice);
  set(f.offerPrice, c.offerPrice);
  set(f.percentagePriceChange, c.percentagePriceChange);
  set(f.dollarPriceChange, c.dollarPriceChange);
  set(f.openPrice, c.openPrice);
  set(f.highPrice, c.highPrice);
  set(f.lowPrice, c.lowPrice);
  set(f.noOfSharesTraded, c.noOfSharesTraded);
  set(f.turnover, c.turnover);
  return GreyMarketQuote(std::move(f));
}

std::optional<double> GreyMarketQuote::tryParse(const GreyText& text) {
  if (!text) return std::nullopt;
  QStringView t = QStringView(*text).trimmed();
  if (t.isEmpty()) return std::nullopt;
  double factor = 1;
  switch (t.back().unicode()) {
    case u'k': case u'K': factor = 1000; break;
    case u'm': case u'M': factor = 1000000; break;
    case u'%': factor = 0.01; break;
    default: break;
  }
  if (factor != 1) t = t.chopped(1).trimmed();
  const std::optional<double> value = readPlainDecimal(t);
  if (!value) return std::nullopt;
  return *value * factor;
}

bool GreyMarketQuote::isJsonEmpty(const Json& json) {
  if (!json.is_object() || json.empty()) return true;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) continue;
    const std::string& text = value.get_ref<const std::string&>();
    if (text != "null" && !text.empty()) return false;
  }
  return true;
}

QuoteModel GreyMarketQuote::getQuoteModel(const QString& symbol) const {
  const QString target = _stockCode.value_or(symbol);
  const QuoteModelPtr cached = CacheManager::shared().getQuoteModel(target);
  std::shared_ptr<SnapshotModel> snapshot = recordSnapshot(*this, target);
  if (const auto& c = cached ? cached->snapshot : nullptr) {
    snapshot->amplitude = c->amplitude;
    snapshot->bidAskRate = c->bidAskRate;
    snapshot->totalMarketValue = c->totalMarketValue;
    snapshot->avgPrice = c->avgPrice;
    snapshot->totalShares = c->totalShares;
    snapshot->circulationShares = c->circulationShares;
    snapshot->circulationMarketValue = c->circulationMarketValue;
    snapshot->dpsTtm = c->dpsTtm;
    snapshot->dividendRateTtm = c->dividendRateTtm;
    snapshot->perLyr = c->perLyr;
    snapshot->perTtm = c->perTtm;
    snapshot->turnoverRate = c->turnoverRate;
    snapshot->volumeRate = c->volumeRate;
    snapshot->week52High = c->week52High;
    snapshot->week52Low = c->week52Low;
    snapshot->pbr = c->pbr;
  }
  auto staticInfo = std::make_shared<SecurityStaticInfo>();
  staticInfo->symbol = target;
  if (cached && cached->staticInfo) staticInfo->lotSize = cached->staticInfo->lotSize;
  staticInfo->setPlateCodes({});
  return QuoteModel(target, _fields.simChineseName.value_or(QString()), _fields.tcChineseName.value_or(QString()),
                    _fields.englishName.value_or(QString()), std::move(snapshot), std::move(staticInfo));
}

QuoteModel GreyMarketQuote::toQuoteModel() const {
  const QString target = _stockCode.value_or(QString());
  return QuoteModel(target, _fields.simChineseName.value_or(QString()), _fields.tcChineseName.value_or(QString()),
                    _fields.englishName.value_or(QString()), recordSnapshot(*this, target));
}

}  // namespace qorvi::quote
