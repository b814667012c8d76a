#include "app/quote/ipo/be_listed_item.h"

#include "app/quote/ipo/record_fields.h"

namespace qorvi::quote::ipo {

namespace {

const auto& beListedFields() {
  static const std::array table{
      QORVI_IPO_FIELD(BeListedItem, stockName),
      QORVI_IPO_FIELD(BeListedItem, symbol),
      QORVI_IPO_FIELD(BeListedItem, subMultiple),
      QORVI_IPO_FIELD(BeListedItem, issuePrice),
      QORVI_IPO_FIELD(BeListedItem, oneLotAmount),
      QORVI_IPO_FIELD(BeListedItem, expectMarketVal),
      QORVI_IPO_FIELD(BeListedItem, listedDate),
      QORVI_IPO_FIELD(BeListedItem, listedCountdown),
      QORVI_IPO_FIELD(BeListedItem, pubResultDate),
      QORVI_IPO_FIELD(BeListedItem, pubResultStatus),
      QORVI_IPO_FIELD(BeListedItem, industryName),
      QORVI_IPO_FIELD(BeListedItem, industryCode),
      QORVI_IPO_FIELD(BeListedItem, cornerstoneInvestor),
      QORVI_IPO_FIELD(BeListedItem, sponsor),
      QORVI_IPO_FIELD(BeListedItem, underwriter),
      QORVI_IPO_FIELD(BeListedItem, oneLotSuccRate),
  };
  return table;
}

}  // namespace

BeListedItem BeListedItem::fromJson(const Json& json) { return fields::readAll(json, beListedFields()); }
Json BeListedItem::toJson() const { return fields::writeAll(*this, beListedFields()); }

}  // namespace qorvi::quote::ipo
