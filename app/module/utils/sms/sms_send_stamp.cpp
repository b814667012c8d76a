#include "app/module/utils/sms/sms_send_stamp.h"

#include "app/providers/models/sms_code.h"
#include "clock/clock.h"
#include "storage/preferences.h"

#include <QFile>

namespace qorvi::module {

namespace {

constexpr qint64 kWaitMs = qint64(kSmsResendWaitSeconds) * 1000;

int secondsLeftOf(qint64 elapsedMs) {
  if (elapsedMs < 0 || elapsedMs >= kWaitMs) return 0;
  return kSmsResendWaitSeconds - int(elapsedMs / 1000);
}

}  // namespace

const QString& currentBootId() {
  static const QString id = [] {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
  }();
  return id;
}

void SmsSendStamp::record(storage::Preferences& preferences, const clock::Clock& clock, const QString& bootId) {
  const qint64 wall = clock.msSinceEpoch();
  // The monotonic stamp goes first: a reader woken by the epoch stamp finds it.
  (void)preferences.setJson(QString::fromLatin1(kLeastSmsCodeSendMonotonicKey),
                            Json{{"wall", wall}, {"mono", clock.monotonicMs()}, {"boot", bootId.toStdString()}});
  (void)preferences.setInt(QString::fromLatin1(providers::kLeastSmsCodeSendKey), wall);
}

int SmsSendStamp::secondsLeft(const storage::Preferences& preferences, const clock::Clock& clock,
                              const QString& bootId) {
  const qint64 wall = preferences.getInt(QString::fromLatin1(providers::kLeastSmsCodeSendKey)).value_or(0);
  const std::optional<Json> mono = preferences.getJson(QString::fromLatin1(kLeastSmsCodeSendMonotonicKey));
  // Trusted only when it belongs to the epoch stamp now stored and to this boot.
  if (!bootId.isEmpty() && mono && mono->is_object() && mono->value("wall", Json()).is_number_integer() &&
      mono->value("wall", Json()).get<qint64>() == wall && mono->value("mono", Json()).is_number_integer() &&
      mono->value("boot", Json()).is_string() &&
      QString::fromStdString(mono->value("boot", std::string())) == bootId) {
    return secondsLeftOf(clock.monotonicMs() - mono->value("mono", Json()).get<qint64>());
  }
  if (wall == 0) return 0;
  return secondsLeftOf(clock.msSinceEpoch() - wall);
}

}  // namespace qorvi::module
