// Identifiers of this engine's run, drawn once and fixed for its life; every
// window engine has its own.
#pragma once

#include <QDateTime>
#include <QString>

namespace qorvi::config {

// Local time when first read (from the default clock).
[[nodiscard]] QDateTime startDateTime();
// A version-4 UUID in its 36-character form with dashes.
[[nodiscard]] QString appTraceId();
// "2024-01-02 09:30:05.123_<appTraceId>".
[[nodiscard]] QString operationId();

// "yyyy-MM-dd HH:mm:ss.zzz", then three more digits when `microsecond`
// (0..999, within the millisecond) is not zero, then "_" and the trace id.
[[nodiscard]] QString formatOperationId(const QDateTime& local, int microsecond, const QString& traceId);

}  // namespace qorvi::config
