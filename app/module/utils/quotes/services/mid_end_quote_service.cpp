#include "app/module/utils/quotes/services/mid_end_quote_service.h"

#include "app/quote/transverter/model_updaters.h"

#include <stdexcept>

namespace qorvi::module::quotes {

QuoteInfo QuoteInfo::fromJson(const Json& map) {
  QuoteInfo info;
  for (std::string_view key : kKeys) {
    const std::string k(key);
    const auto it = map.is_object() ? map.find(k) : map.end();
    info._values[k] = (map.is_object() && it != map.end()) ? *it : Json(nullptr);
  }
  const Json& ratio = info._values["marginRatio"];
  if (!ratio.is_null() && !ratio.is_number()) {
    throw std::invalid_argument("marginRatio is neither a number nor null");
  }
  return info;
}

const Json& QuoteInfo::value(std::string_view key) const {
  static const Json null;
  const auto it = _values.find(std::string(key));
  return it == _values.end() ? null : *it;
}

QCoro::Task<core::Result<QuoteInfo, core::CError>> MidEndQuoteService::fetchAssetInfo(QString assetId) {
  core::BrokerPostOptions options;
  options.data = Json{{"assetId", assetId.toStdString()}};
  const core::BrokerRequest::Formatter<QuoteInfo> parse = [](const Json& payload) { return QuoteInfo::fromJson(payload); };
  auto request = core::BrokerRequest::post<QuoteInfo>(QStringLiteral("/assetInfo/getAssetInfo/v1"), std::move(options),
                                                      parse);
  core::Result<QuoteInfo, core::CError> result = co_await std::move(request);
  if (result.isSuccess()) quote::QuoteModelUpdater::updateMarginRatio(assetId, result.success().marginRatio());
  co_return result;
}

}  // namespace qorvi::module::quotes
