#include "app/module/utils/profiles/profiles_models.h"

#include "app/core/utils/request/broker_request.h"
#include "app/quote/http/http_manager.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <stdexcept>

namespace qorvi::module::profiles {

bool ProfilesPageModel::_hasData(const Json& payload) {
  if (payload.is_null()) return false;
  if (payload.is_string()) return !payload.get_ref<const std::string&>().empty();
  if (payload.is_array() || payload.is_object()) return !payload.empty();
  return true;
}

Json ProfilesPageModel::_summaryData(const Json& result) {
  const Json& object = result.is_null() ? Json::object() : result;
  if (!object.is_object()) throw std::invalid_argument("summary result is not an object");
  const auto data = object.find("data");
  return data != object.end() ? *data : object;
}

Json ProfilesPageModel::_firstMap(const Json& payload) {
  if (payload.is_array() && !payload.empty() && payload.front().is_object()) return payload.front();
  if (payload.is_object()) return payload;
  return Json::object();
}

Json ProfilesPageModel::_asList(const Json& payload) {
  if (payload.is_array()) return payload;
  if (payload.is_object()) {
    const auto data = payload.find("data");
    if (data != payload.end() && data->is_array()) return *data;
  }
  return Json::array();
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::requestData(QString path, QString id,
                                                                      std::function<void(const Json&)> onData,
                                                                      bool isBond, async::Generation* generation) {
  const async::Generation::Ticket ticket = generation ? generation->next() : async::Generation::Ticket();
  const async::Alive alive = async::guard(this);
  core::BrokerPostOptions options;
  options.data = Json{{isBond ? "assetId" : "symbol", id.toStdString()}};
  options.autoErrorToast = false;
  core::BrokerRequest::Formatter<Json> formatter;
  if (!isBond) formatter = &ProfilesPageModel::_summaryData;
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::BrokerRequest::post<Json>(std::move(path), std::move(options), std::move(formatter));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (!alive || (generation && !ticket.isCurrent())) co_return std::nullopt;
  if (result.isFailure()) co_return LoadStatus::failed;
  const Json& payload = result.success();
  if (!_hasData(payload)) co_return LoadStatus::noData;
  try {
    onData(payload);
  } catch (const std::exception&) {
    co_return LoadStatus::failed;
  }
  co_return LoadStatus::success;
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchBasicInfo(QString symbol) {
  auto apply = [this](const Json& payload) {
    if (payload.is_array() && !payload.empty()) store().basicInfo = BasicInfo::fromJson(payload.front());
  };
  QCoro::Task<Status> task =
      requestData(QStringLiteral("/summary/basic/v1"), std::move(symbol), apply, false, &_generations[basic]);
  co_return co_await std::move(task);
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchCompanyInfo(QString symbol) {
  auto apply = [this](const Json& payload) {
    Json info = _firstMap(payload);
    if (!info.empty()) store().companyInfo = std::move(info);
  };
  QCoro::Task<Status> task =
      requestData(QStringLiteral("/summary/comInfo/v1"), std::move(symbol), apply, false, &_generations[company]);
  co_return co_await std::move(task);
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchList(QString path, QString symbol, Kind kind,
                                                                    view_model::ValueState<Json> ProfilesStates::*state) {
  auto apply = [this, state](const Json& payload) { store().*state = _asList(payload); };
  QCoro::Task<Status> task = requestData(std::move(path), std::move(symbol), apply, false, &_generations[kind]);
  co_return co_await std::move(task);
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchStockholders(QString symbol) {
  return fetchList(QStringLiteral("/summary/holdersEquity/v1"), std::move(symbol), holders, &ProfilesStates::holders);
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchDividends(QString symbol) {
  return fetchList(QStringLiteral("/summary/caDividends/v1"), std::move(symbol), dividends, &ProfilesStates::dividends);
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchRepurchase(QString symbol) {
  return fetchList(QStringLiteral("/summary/caRepurchase/v1"), std::move(symbol), repurchases,
                   &ProfilesStates::repurchases);
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchSplits(QString symbol) {
  return fetchList(QStringLiteral("/summary/caSplits/v1"), std::move(symbol), splits, &ProfilesStates::splits);
}

QCoro::Task<ProfilesPageModel::Status> ProfilesPageModel::fetchBondBasicInfo(QString assetId) {
  auto apply = [this](const Json& payload) {
    if (payload.is_object() && !payload.empty()) store().bondBasicInfo = BondBasicInfo::fromJson(payload);
  };
  QCoro::Task<Status> task =
      requestData(QStringLiteral("/summary/bond/basic"), std::move(assetId), apply, true, &_generations[bond]);
  co_return co_await std::move(task);
}

QCoro::Task<bool> ProfilesPageModel::fetchIndustryInfo(QString symbol) {
  const async::Alive alive = async::guard(this);
  async::Generation& generation = _generations[industry];
  QString code;
  auto readCode = [&code](const Json& payload) {
    if (!payload.is_array() || payload.empty() || !payload.front().is_object()) return;
    const auto found = payload.front().find("subIndustryClassificationcode");
    if (found != payload.front().end() && found->is_string()) code = json::qstr(*found);
  };
  QCoro::Task<Status> basic =
      requestData(QStringLiteral("/reference/basicSymbol/v1"), std::move(symbol), readCode, false, &generation);
  const Status status = co_await std::move(basic);
  if (!alive || status != LoadStatus::success || code.isEmpty()) co_return false;

  // Still the latest industry fetch: the ticket requestData took is current.
  const std::uint64_t mine = generation.current();
  quote::QuoteRequest<Json> request(QStringLiteral("/v3/index/quote"),
                                    Json{{"symbols", Json::array({("HY" + code + ".HK").toStdString()})}});
  QCoro::Task<quote::QuoteResult<Json>> sent = quote::HttpManager::shared().request(std::move(request));
  const quote::QuoteResult<Json> answer = co_await std::move(sent);
  if (!alive || generation.current() != mine || answer.isFailure()) co_return false;
  const Json& body = answer.success();
  if (!body.is_array() || body.empty() || !body.front().is_object()) co_return false;
  store().industryInfo = body.front();
  co_return true;
}

void ProfilesPageModel::refreshModel(const QString& id, core::AssetTargetType type) {
  using core::AssetTargetType;
  switch (type) {
    case AssetTargetType::warrant:
      async::spawn(fetchBasicInfo(id));
      return;
    case AssetTargetType::bond:
      async::spawn(fetchBondBasicInfo(id));
      return;
    case AssetTargetType::etf:
      async::spawn(fetchBasicInfo(id));
      async::spawn(fetchDividends(id));
      return;
    default:
      async::spawn(fetchCompanyInfo(id));
      async::spawn(fetchStockholders(id));
      async::spawn(fetchDividends(id));
      async::spawn(fetchRepurchase(id));
      async::spawn(fetchSplits(id));
      return;
  }
}

}  // namespace qorvi::module::profiles
