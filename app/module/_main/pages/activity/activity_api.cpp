#include "app/module/_main/pages/activity/activity_api.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::module::main2 {

QCoro::Task<QList<PopActivityModel>> ActivityApi::requestPopupActivity() {
  core::BrokerPostOptions options;
  options.autoErrorToast = false;
  QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(kPath, std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (result.isFailure()) co_return QList<PopActivityModel>();
  co_return fromPayload(result.success());
}

QList<PopActivityModel> ActivityApi::fromPayload(const Json& payload) {
  if (!payload.is_object()) {
    app_core::QORVLog::warning(QStringLiteral("activity pop-ups: the answer is not an object"));
    return {};
  }
  const Json list = core::asList(payload, "activityPopUpResultList");
  QList<PopActivityModel> out;
  out.reserve(qsizetype(list.size()));
  for (const Json& element : list) {
    // One malformed element makes the whole answer suspect: nothing is shown.
    if (!element.is_object()) {
      app_core::QORVLog::warning(QStringLiteral("activity pop-ups: an element is not an object"));
      return {};
    }
    out.push_back(PopActivityModel::fromJson(element));
  }
  return out;
}

}  // namespace qorvi::module::main2
