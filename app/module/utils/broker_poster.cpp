#include "app/module/utils/broker_poster.h"

namespace qorvi::module {

namespace {

QCoro::Task<core::Result<Json, core::CError>> postThroughBrokerClient(QString path, std::optional<Json> body) {
  Q_UNUSED(path);
  Q_UNUSED(body);
  co_return core::Failure(core::CError{core::ErrorType::unknown, std::nullopt, QStringLiteral("no broker client"), std::nullopt});
}

BrokerPoster& current() {
  static BrokerPoster poster = postThroughBrokerClient;
  return poster;
}

}  // namespace

QCoro::Task<core::Result<Json, core::CError>> postToBroker(QString path, std::optional<Json> body) {
  const BrokerPoster poster = current();  // a copy: the scope may end while this waits
  auto request = poster(std::move(path), std::move(body));
  co_return co_await std::move(request);
}

ScopedBrokerPoster::ScopedBrokerPoster(BrokerPoster poster) : _previous(std::exchange(current(), std::move(poster))) {}

ScopedBrokerPoster::~ScopedBrokerPoster() { current() = std::move(_previous); }

}  // namespace qorvi::module
