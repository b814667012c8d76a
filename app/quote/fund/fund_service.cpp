#include "app/quote/fund/fund_service.h"

#include "app/config/settings.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::quote {

namespace {
QString fundIsinOf(const QString& assetId) { return assetId.section(u'.', 0, 0); }
}  // namespace

FundService& FundService::shared() {
  static FundService service(config::Settings::baseUrl());
  return service;
}

FundService::FundService(QString baseUrl) : _client(std::move(baseUrl)) {}

FundModels FundService::getFundMode(const QStringList& assetIds) {
  FundModels out;
  out.reserve(assetIds.size());
  for (const auto& id : assetIds) out.push_back(_cache.getFundModel(id, FundModel::empty(id)));
  return out;
}

bool FundService::hasFundModel(const QString& assetId) {
  if (!_cache.hasFundModel(assetId)) return false;
  return !_cache.getFundModel(assetId, nullptr)->displayName().isEmpty();
}

QCoro::Task<FundModels> FundService::fetchFundModel(QStringList assetIds) {
  FundModels models = getFundMode(assetIds);
  Json isins = Json::array();
  for (const auto& id : assetIds) isins.push_back(fundIsinOf(id).toStdString());
  FundRequest request;
  request.path = kPerformancePath;
  request.data = Json{{"isins", isins}};
  QCoro::Task<app_core::Result<Json, core::CError>> sent = _client.request(std::move(request));
  const auto result = co_await std::move(sent);
  // The service lives as long as the engine; the models are held here.
  if (!result.isSuccess()) co_return models;
  const Json& answer = result.success();
  const auto map = answer.is_object() ? answer.find("resultMap") : answer.end();
  if (map == answer.end() || !map->is_object()) co_return models;
  for (const auto& model : models) {
    const auto record = map->find(fundIsinOf(model->assetId()).toStdString());
    if (record == map->end() || !record->is_object()) continue;
    try {
      model->copy(*FundModel::fromJson(*record));
      _cache.setFundModel(model->assetId(), model);
    } catch (const std::exception& e) {
      app_core::QORVLog::debug(QStringLiteral("fund record unreadable"), QString::fromUtf8(e.what()));
    }
  }
  co_return models;
}

}  // namespace qorvi::quote
