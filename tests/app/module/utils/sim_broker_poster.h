// Posts to the simulated broker's application API over TLS with its test CA
// and decodes the envelope as the broker client does: the payload map on "0",
// an error otherwise.
#pragma once

#include "app/core/utils/request/resp_data.h"
#include "app/module/utils/broker_poster.h"
#include "async/completer.h"
#include "simulator/simulator.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

namespace qorvi::module::test {

inline BrokerPoster simulatorPoster(sim::Simulator& simulator) {
  auto nam = std::make_shared<QNetworkAccessManager>();
  return [&simulator, nam](QString path, std::optional<Json> body) -> QCoro::Task<core::Result<Json, core::CError>> {
    QUrl url = simulator.baseUrl(sim::Service::api);
    url.setPath(path);
    QNetworkRequest request(url);
    request.setSslConfiguration(simulator.clientSslConfiguration());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json;charset=UTF-8"));
    QNetworkReply* reply = nam->post(request, body ? json::toBytes(*body) : QByteArray());
    async::Completer<void> finished;
    QObject::connect(reply, &QNetworkReply::finished, reply, [finished] { finished.complete(); });
    const auto done = finished.future();
    co_await done;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0) {
      co_return core::Failure(core::CError{core::ErrorType::network, std::nullopt, reply->errorString(), std::nullopt});
    }
    if (status != 200) {
      co_return core::Failure(core::CError{core::ErrorType::network, QString::number(status), std::nullopt, std::nullopt});
    }
    auto envelope = core::responseFromJson(reply->readAll());
    if (envelope.isFailure()) {
      co_return core::Failure(envelope.failure());
    }
    const core::RespData& data = envelope.success();
    if (!data.success()) {
      co_return core::Failure(core::CError{core::ErrorType::biz, data.code, data.msg, data.errType});
    }
    co_return core::Success(data.result && data.result->is_object() ? *data.result : Json::object());
  };
}

}  // namespace qorvi::module::test
