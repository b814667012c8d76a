// The first step of every Request: logs each request, answer and failure at
// debug level, with secrets masked (log_redaction.h).
#pragma once

#include "app_core/request/interceptor.h"

namespace qorvi::app_core::request {

class HttpLogInterceptor final : public Interceptor {
public:
  QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
  QCoro::Task<ResponseStep> onResponse(Response response) override;
  QCoro::Task<ErrorStep> onError(HttpError error) override;

  // The request as a shell command (headers and body masked).
  [[nodiscard]] static QString curlCommand(const RequestOptions& options);
};

}  // namespace qorvi::app_core::request
