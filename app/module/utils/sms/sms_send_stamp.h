// When the last SMS code went out, and how long the resend buttons still
// wait. The epoch stamp "LeastSmsCodeSend" is what every page reads; beside it
// "LeastSmsCodeSend.monotonic" keeps the steady-clock reading and the boot it
// belongs to, so moving the system clock does not end a wait early. Only a
// send of another boot (or one written without that stamp) falls back to
// wall-clock time, where a stamp in the future or 60 s old ends the wait.
#pragma once

#include <QString>

namespace qorvi::storage {
class Preferences;
}
namespace qorvi::clock {
class Clock;
}

namespace qorvi::module {

inline constexpr const char* kLeastSmsCodeSendMonotonicKey = "LeastSmsCodeSend.monotonic";
inline constexpr int kSmsResendWaitSeconds = 60;

// This boot's id ("/proc/sys/kernel/random/boot_id"), read once; empty where
// the system has none, which makes every stamp count as another boot's.
[[nodiscard]] const QString& currentBootId();

class SmsSendStamp final {
public:
  SmsSendStamp() = delete;

  // Stores both stamps for a send that happened now.
  static void record(storage::Preferences& preferences, const clock::Clock& clock,
                     const QString& bootId = currentBootId());
  // Whole seconds the resend button still waits (0: show it now).
  [[nodiscard]] static int secondsLeft(const storage::Preferences& preferences, const clock::Clock& clock,
                                       const QString& bootId = currentBootId());
};

}  // namespace qorvi::module
