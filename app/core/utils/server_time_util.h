// The trade server's clock as an offset from the local one, kept per window.
// The offset is measured against the midpoint of the request's round trip and
// refreshed by fetchServerTime once it is 30 minutes old; getServerTime only
// measures when nothing is known. Times are read from the default clock.
#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace qorvi::core {

class ServerTimeUtil final {
public:
  ServerTimeUtil() = delete;

  inline static const QString kCurrentTimePath = QStringLiteral("/account/getCurrentTime/v1");
  static constexpr qint64 kResyncMs = 1'800'000;

  // Server time in UTC, measuring first when the offset is unknown or old.
  [[nodiscard]] static QCoro::Task<QDateTime> fetchServerTime();
  // Server time in UTC, measuring only when no offset is known.
  [[nodiscard]] static QCoro::Task<QDateTime> getServerTime();
  // The two above in Beijing time.
  [[nodiscard]] static QCoro::Task<QDateTime> fetchBeijingTime();
  [[nodiscard]] static QCoro::Task<QDateTime> getServerBeijingTime();

  [[nodiscard]] static std::optional<qint64> offsetMs();
  [[nodiscard]] static std::optional<qint64> lastSyncMs();
  // Forgets the offset and the last synchronisation (tests).
  static void reset();

private:
  static QCoro::Task<void> synchronise();
};

}  // namespace qorvi::core
