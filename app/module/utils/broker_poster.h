// How the helpers of this folder reach the broker's application API: a POST of
// a JSON body answered with the envelope's payload map (an empty map when the
// envelope has none) or the request's error, toasts included. The
// application's poster goes through the broker client with its default
// options; a test may put its own in place for a scope.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module {

using BrokerPoster =
    std::function<QCoro::Task<core::Result<Json, core::CError>>(QString path, std::optional<Json> body)>;

// Posts through the poster in place.
[[nodiscard]] QCoro::Task<core::Result<Json, core::CError>> postToBroker(QString path, std::optional<Json> body);

class ScopedBrokerPoster final {
public:
  explicit ScopedBrokerPoster(BrokerPoster poster);
  ~ScopedBrokerPoster();
  ScopedBrokerPoster(const ScopedBrokerPoster&) = delete;
  ScopedBrokerPoster& operator=(const ScopedBrokerPoster&) = delete;

private:
  BrokerPoster _previous;
};

}  // namespace qorvi::module
