#include "app/quote/ipo/ipo_stock_base_info.h"

#include "app/quote/ipo/record_fields.h"

namespace qorvi::quote::ipo {

namespace {

const auto& baseInfoFields() {
  static const std::array table{
      QORVI_IPO_FIELD(IpoStockBaseInfo, currency),
      QORVI_IPO_FIELD(IpoStockBaseInfo, delistingDate),
      QORVI_IPO_FIELD(IpoStockBaseInfo, hkConnectSh),
      QORVI_IPO_FIELD(IpoStockBaseInfo, hkConnectSz),
      QORVI_IPO_FIELD(IpoStockBaseInfo, hsSymbol),
      QORVI_IPO_FIELD(IpoStockBaseInfo, ipoStatus),
      QORVI_IPO_FIELD(IpoStockBaseInfo, listingDate),
      QORVI_IPO_FIELD(IpoStockBaseInfo, lotSize),
      QORVI_IPO_FIELD(IpoStockBaseInfo, market),
      QORVI_IPO_FIELD(IpoStockBaseInfo, marketStatus),
      QORVI_IPO_FIELD(IpoStockBaseInfo, name),
      QORVI_IPO_FIELD(IpoStockBaseInfo, preClose),
      QORVI_IPO_FIELD(IpoStockBaseInfo, securityStatus),
      QORVI_IPO_FIELD(IpoStockBaseInfo, shortName),
      QORVI_IPO_FIELD(IpoStockBaseInfo, spread),
      QORVI_IPO_FIELD(IpoStockBaseInfo, stockOwner),
      QORVI_IPO_FIELD(IpoStockBaseInfo, stockType),
      QORVI_IPO_FIELD(IpoStockBaseInfo, symbol),
      QORVI_IPO_FIELD(IpoStockBaseInfo, usSymbol),
      QORVI_IPO_FIELD(IpoStockBaseInfo, warrantType),
  };
  return table;
}

}  // namespace

IpoStockBaseInfo IpoStockBaseInfo::fromJson(const Json& json) { return fields::readAll(json, baseInfoFields()); }
Json IpoStockBaseInfo::toJson() const { return fields::writeAll(*this, baseInfoFields()); }

}  // namespace qorvi::quote::ipo
