// The key step: names each request by an MD5 (32 lower-case hex digits) of
// its method, full URL, body bytes (not for GET) and the identity the header
// step put on it (user, account and session digests), so requests of another
// user, account or session never share an entry or a merged answer. A key
// already on the request stays.
#pragma once

#include "response_cache/controllable_interceptor.h"

#include <QString>

namespace qorvi::response_cache {

class GenerateKeyInterceptor final : public ControllableInterceptor {
public:
  // The key of a request as the step computes it.
  [[nodiscard]] static QString keyFor(const RequestOptions& options);

protected:
  void onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) override;
};

}  // namespace qorvi::response_cache
