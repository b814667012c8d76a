// Whether a deposit may start: POST "/account/check/domestic" to the trading
// API. One answer serves every check of the next second, so a burst of taps
// asks once. A failure "50203" (deposits not open to this account) shows the
// server's message and blocks; any other failure lets the deposit go on, the
// broker's page then says what is wrong.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::function {

class DepositEnableChecker final {
public:
  inline static const QString kPath = QStringLiteral("/account/check/domestic");
  inline static const QString kBlockedCode = QStringLiteral("50203");
  static constexpr qint64 kReuseMs = 1000;

  // The engine's checker on the default clock.
  [[nodiscard]] static DepositEnableChecker& shared();
  explicit DepositEnableChecker(clock::Clock& clock);

  [[nodiscard]] static QCoro::Task<bool> checkDepositEnable();
  QCoro::Task<bool> check();

private:
  struct Answer {
    bool success = false;
    QString code;
    QString message;
  };
  [[nodiscard]] static bool decide(const Answer& answer);

  clock::Clock& _clock;
  // Starts 3 s back so the first check always asks.
  qint64 _lastRequestMs;
  std::optional<Answer> _last;
};

}  // namespace qorvi::module::function
