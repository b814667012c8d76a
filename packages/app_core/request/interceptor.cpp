#include "app_core/request/interceptor.h"

namespace qorvi::app_core::request {

QCoro::Task<RequestStep> Interceptor::onRequest(RequestOptions options) { co_return next(std::move(options)); }

QCoro::Task<ResponseStep> Interceptor::onResponse(Response response) { co_return next(std::move(response)); }

QCoro::Task<ErrorStep> Interceptor::onError(HttpError error) { co_return next(std::move(error)); }

}  // namespace qorvi::app_core::request
