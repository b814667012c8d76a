// The trade service's clock, served on the trading API:
//   /account/getCurrentTime/v1   POST -> {"currentTime": ms since the epoch}
// The time is the process-wide clock's plus an offset a test sets, so a fake
// clock drives the server and the client alike.
#pragma once

#include "simulator/http_reply.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::sim {

inline constexpr char kCurrentTimePath[] = "/account/getCurrentTime/v1";

using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

class TradeTimeBook final {
public:
  // Server ahead of the clock by `ms` (negative: behind).
  void setOffset(qint64 ms) { _offsetMs = ms; }
  // Answer this "currentTime" instead (0 or negative included); none: the clock's.
  void setAnswer(std::optional<Json> currentTime) { _answer = std::move(currentTime); }

  [[nodiscard]] HttpReply currentTime(const RecordedRequest& request) const;
  void install(const RouteAdder& add);

private:
  qint64 _offsetMs = 0;
  std::optional<Json> _answer;
};

}  // namespace qorvi::sim
