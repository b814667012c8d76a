// The quote of one Hong Kong security on the grey (pre-listing) market, as
// the grey-market quote service sends it: every value is the service's text
// (numbers may end in "k", "m" or "%"), parsed only where a number is needed.
// One JSON form, keyed by the field names, is the service's answer, a stream
// event's payload, the copy shared between windows and what the order-book
// panels read. Records never change; copyWith and fromJson make new ones.
#pragma once

#include "app/quote/models/quote_model.h"
#include "json/json.h"

#include <QHashFunctions>
#include <QString>
#include <optional>
#include <stdexcept>

namespace qorvi::quote {

// The 37 fields in their order (the JSON keys are the names).
#define QORVI_GREY_MARKET_QUOTE_FIELDS(X)                                                                         \
  X(shortStockCode) X(englishName) X(tcChineseName) X(simChineseName) X(nominalPrice) X(offerPrice)            \
  X(percentagePriceChange) X(dollarPriceChange) X(openPrice) X(highPrice) X(lowPrice) X(noOfTrades)             \
  X(noOfSharesTraded) X(turnover) X(lotSize) X(bidPrice1) X(askPrice1) X(bidOrderQty1) X(bidOrderQty2)         \
  X(bidOrderQty3) X(bidOrderQty4) X(bidOrderQty5) X(askOrderQty1) X(askOrderQty2) X(askOrderQty3)              \
  X(askOrderQty4) X(askOrderQty5) X(bidOrderShare1) X(bidOrderShare2) X(bidOrderShare3) X(bidOrderShare4)      \
  X(bidOrderShare5) X(askOrderShare1) X(askOrderShare2) X(askOrderShare3) X(askOrderShare4) X(askOrderShare5)

using GreyText = std::optional<QString>;

// The record's values; built with designated initialisers:
// GreyMarketQuote({.shortStockCode = u"2359"_s, .nominalPrice = u"5.3"_s}).
struct GreyMarketQuoteFields {
#define QORVI_GREY_FIELD(name) GreyText name;
  QORVI_GREY_MARKET_QUOTE_FIELDS(QORVI_GREY_FIELD)
#undef QORVI_GREY_FIELD
  friend bool operator==(const GreyMarketQuoteFields&, const GreyMarketQuoteFields&) = default;
};

// What copyWith may set: a null member keeps the field.
struct GreyMarketQuoteChanges {
  GreyText shortStockCode;
  GreyText englishName;
  GreyText tcChineseName;
  GreyText simChineseName;
  GreyText nominalPrice;
  GreyText offerPrice;
  GreyText percentagePriceChange;
  GreyText dollarPriceChange;
  GreyText openPrice;
  GreyText highPrice;
  GreyText lowPrice;
  GreyText noOfSharesTraded;
  GreyText turnover;
};

class GreyMarketQuote final {
public:
  inline static constexpr int kFieldCount = 37;

  // The empty quote: every field and stockCode null.
  GreyMarketQuote() = default;
  explicit GreyMarketQuote(GreyMarketQuoteFields fields);

  [[nodiscard]] const GreyMarketQuoteFields& fields() const { return _fields; }
  [[nodiscard]] const GreyMarketQuoteFields* operator->() const { return &_fields; }
  // shortStockCode of digits only, left-padded with "0" to 5 and suffixed
  // ".hk" (2359 → 02359.hk); any other code (null and "" included) unchanged.
  [[nodiscard]] const GreyText& stockCode() const { return _stockCode; }

  // Every value must be a text or null (a type error otherwise: the record is
  // not built). shortStockCode falls back to "stockCode" when absent or null.
  [[nodiscard]] static GreyMarketQuote fromJson(const Json& json);
  // The 37 keys in field order, nulls included; stockCode is not written.
  [[nodiscard]] Json toJson() const;
  // Sets the non-null changes; the other 24 fields are always kept.
  [[nodiscard]] GreyMarketQuote copyWith(const GreyMarketQuoteChanges& changes) const;

  // "2.5K" → 2500, "45%" → 0.45, "3m" → 3000000; null for anything else
  // (blanks, separators, a lone suffix).
  [[nodiscard]] static std::optional<double> tryParse(const GreyText& text);
  // No entries, or every text value "null" or "" (non-text values ignored).
  [[nodiscard]] static bool isJsonEmpty(const Json& json);

  // A new common quote model with this record's prices, enriched from the
  // quote cache's model of stockCode (or `symbol` when that is null), which
  // is made empty in the cache when missing. Not written to the cache.
  [[nodiscard]] QuoteModel getQuoteModel(const QString& symbol) const;
  // The same from the record alone: no cached values, no static information.
  [[nodiscard]] QuoteModel toQuoteModel() const;

  friend bool operator==(const GreyMarketQuote& a, const GreyMarketQuote& b) { return a._fields == b._fields; }
  friend size_t qHash(const GreyMarketQuote& quote, size_t seed = 0) {
    return qHashMulti(seed, quote._fields.shortStockCode.value_or(QString()), quote._fields.nominalPrice.value_or(QString()));
  }

private:
  GreyMarketQuoteFields _fields;
  GreyText _stockCode;
};

// The thrown decode failure of fromJson.
class GreyMarketQuoteTypeError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace qorvi::quote
