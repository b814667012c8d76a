// The broker's security-name changes as the simulator keeps them, on the API
// service:
//   /sys/i18nConfig  POST {} or {"timestamp": t} -> the changes object
//                    {"timestamp", "grayUser", "delete", "update"}
// Each request's "timestamp" is recorded (none for a body without it). Until
// a test sets the changes, the answer carries the asked timestamp back with
// nothing to delete or update. A test's route() or enqueue() for the path
// replaces or precedes this.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QList>
#include <functional>
#include <optional>

namespace qorvi::sim {

inline constexpr char kI18nConfigPath[] = "/sys/i18nConfig";

class I18nConfigBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  // The payload of every later answer; null answers a success without payload.
  void setChanges(const Json& changes);
  // Back to echoing the asked timestamp with no changes.
  void clearChanges();
  // The "timestamp" of each request in arrival order (none: the body had none
  // or was not an object).
  [[nodiscard]] QList<std::optional<qint64>> timestamps() const { return _timestamps; }

  [[nodiscard]] HttpReply answer(const RecordedRequest& request);
  void install(const RouteAdder& add);

private:
  std::optional<Json> _changes;
  QList<std::optional<qint64>> _timestamps;
};

}  // namespace qorvi::sim
