// Reference data of one asset from the broker's middle tier; its margin ratio
// goes into the cached quote, where the kind badges read it.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <array>
#include <string_view>

namespace qorvi::module::quotes {

// The 36 keys, each holding the JSON value as received (null when absent);
// only "marginRatio" must be a number or null.
class QuoteInfo final {
public:
  static constexpr std::array<std::string_view, 36> kKeys{
      "ahFlag",         "allocationDate",  "assetId",         "blueChipsFlag",    "boardCode",  "ccyType",
      "createTime",     "delistDate",      "favoriteValue",   "fieldModifyFlag",  "fullStkNameHans",
      "fullStkNameHant", "fullStkNameUs",  "hstockFlag",      "isInvest",         "isSimuInvest", "isStatus",
      "issuePrice",     "listingDate",     "logoUrl",         "lotSize",          "marginRatio", "mktCode",
      "redChipsFlag",   "secType",         "shHkFlag",        "status",           "stkCode",    "stkNameHans",
      "stkNameHant",    "stkNameUs",       "subSecType",      "subscribeEndDate", "subscribeStartDate",
      "szHkFlag",       "updateTime"};

  // Throws std::invalid_argument for a "marginRatio" of another type.
  [[nodiscard]] static QuoteInfo fromJson(const Json& map);
  // All 36 keys in order.
  [[nodiscard]] Json toJson() const { return _values; }
  [[nodiscard]] const Json& value(std::string_view key) const;
  [[nodiscard]] const Json& marginRatio() const { return value("marginRatio"); }
  friend void from_json(const Json& map, QuoteInfo& info) { info = fromJson(map); }

private:
  Json _values = Json::object();
};

namespace MidEndQuoteService {

// Posts {"assetId"} to "/assetInfo/getAssetInfo/v1"; on success stores the
// margin ratio into the cached quote of `assetId`. A failure leaves the cache alone.
[[nodiscard]] QCoro::Task<core::Result<QuoteInfo, core::CError>> fetchAssetInfo(QString assetId);

}  // namespace MidEndQuoteService

}  // namespace qorvi::module::quotes
