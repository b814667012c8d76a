#include "app/quote/ipo/ipo_detail.h"

#include "app/quote/ipo/record_fields.h"

namespace qorvi::quote::ipo {

namespace {

const auto& detailFields() {
  static const std::array table{
      QORVI_IPO_FIELD(IPODetail, symbol),
      QORVI_IPO_FIELD(IPODetail, issuePriceF),
      QORVI_IPO_FIELD(IPODetail, issuePriceC),
      QORVI_IPO_FIELD(IPODetail, admissionFee),
  };
  return table;
}

}  // namespace

IPODetail IPODetail::fromJson(const Json& json) { return fields::readAll(json, detailFields()); }
Json IPODetail::toJson() const { return fields::writeAll(*this, detailFields()); }

}  // namespace qorvi::quote::ipo
