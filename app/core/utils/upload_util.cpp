#include "app/core/utils/upload_util.h"

#include "app/core/utils/request/broker_request.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"

#include <QUrl>

namespace qorvi::core {

namespace request = app_core::request;

UploadUtil& UploadUtil::instance() {
  static UploadUtil util;
  return util;
}

std::optional<request::RequestOptions> UploadUtil::uploadRequest(const QString& url, const QByteArray& image) {
  const QUrl address(url, QUrl::StrictMode);
  if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty() ||
      !address.userInfo().isEmpty()) {
    return std::nullopt;
  }
  request::RequestOptions options;
  options.baseUrl = address;
  options.path = url;
  options.method = QStringLiteral("PUT");
  options.headers.set("Accept", "*/*");
  options.headers.set("Content-Length", QByteArray::number(image.size()));
  options.headers.set("Content-Type", "image/*");
  options.headers.set("Connection", "keep-alive");
  options.bodyBytes = image;
  options.connectTimeoutMs = kConnectTimeoutMs;
  options.sendTimeoutMs = kSendTimeoutMs;
  options.receiveTimeoutMs = kReceiveTimeoutMs;
  return options;
}

QCoro::Task<bool> UploadUtil::uploadImage(QString url, QByteArray image) {
  std::optional<request::RequestOptions> options = uploadRequest(url, image);
  if (!options) {
    // The address is the broker's answer: never log it, it authorises the upload.
    app_core::QORVLog::warning(QStringLiteral("image upload refused: not an https address"));
    co_return false;
  }
  const BrokerRequestHooks& hooks = BrokerRequestHooks::installed();
  if (hooks.showLoading) {
    hooks.showLoading(QStringLiteral("上传图片中..."));
  }
  QCoro::Task<request::HttpResult> sending = request::NetworkEngine::send(std::move(*options));
  const request::HttpResult result = co_await std::move(sending);
  const BrokerRequestHooks& after = BrokerRequestHooks::installed();
  if (after.dismissLoading) {
    after.dismissLoading();
  }
  if (!result) {
    app_core::QORVLog::warning(QStringLiteral("image upload failed: ") + request::httpErrorKindName(result.error().kind));
    co_return false;
  }
  co_return true;
}

}  // namespace qorvi::core
