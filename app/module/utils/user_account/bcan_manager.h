// The BCAN consent check of the current trading account. Under the investor
// identification regime the broker registers a client's BCAN only after the
// client consented to the use of personal data; this asks the broker whether
// the consent is there and opens the consent page ("/userAccount/bcan_page"),
// the consent-submitted notice ("/userAccount/bcan_agree_page") or a message.
// It runs automatically after a trade login and on demand from the function
// centre ("/function/check_bcan", which sets `askedFor` first).
#pragma once

#include "app/core/utils/request/c_error.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

namespace qorvi::module {

enum class AccountClientType { individuals, joint, corporate, unknown };

// "I" individuals, "J" joint, "C" corporate, anything else unknown.
[[nodiscard]] AccountClientType getAccountClientType(const QString& code);
// "AccountClientType.individuals" and so on.
[[nodiscard]] QString toString(AccountClientType type);

// The skip time of the consent page: when the client last chose "ignore for
// now", in microseconds since the epoch; 0 for none. Kept in the global cache
// under "com.qorv.Bcan.timestamp" and read by the automatic check.
class BcanTimestamp final {
public:
  BcanTimestamp() = delete;
  inline static const QString kKey = QStringLiteral("com.qorv.Bcan.timestamp");

  [[nodiscard]] static qint64 read();
  static QCoro::Task<void> write(qint64 micros);
  // Writes 0 only when something else is stored.
  static QCoro::Task<void> safeClear();
  // Whether the moment falls on the local calendar day of `now`.
  [[nodiscard]] static bool isSameLocalDay(qint64 micros, const QDateTime& now);
};

class BCanManager final {
public:
  inline static const QString kConsentPage = QStringLiteral("userAccount/bcan_page");
  inline static const QString kAgreedPage = QStringLiteral("userAccount/bcan_agree_page");

  [[nodiscard]] static BCanManager& shared();

  [[nodiscard]] AccountClientType clientType() const { return _clientType; }
  [[nodiscard]] bool consent() const { return _consent; }
  [[nodiscard]] bool askedFor() const { return _askedFor; }
  void setAskedFor(bool asked) { _askedFor = asked; }

  // Asks the broker, then acts on the answer; clears `askedFor` afterwards.
  QCoro::Task<void> getBcanProtocolStatus();
  QCoro::Task<void> bcanResultCheckProcess(core::Result<Json, core::CError> result, bool askedFor);
  // Records the consent (one request at a time: a second call while one runs
  // yields false at once), clears the skip time and shows the notice; yields
  // what the notice closed with, false on failure.
  QCoro::Task<bool> agreeBcanProtocol();
  [[nodiscard]] bool agreeing() const { return _agreeing; }

  // Back to the start values (tests).
  void reset();

private:
  BCanManager() = default;
  // Takes the fields of a successful answer; false when it is not an object.
  bool takeAnswer(const Json& value);

  AccountClientType _clientType = AccountClientType::unknown;
  bool _consent = true;
  bool _askedFor = false;
  bool _agreeing = false;
};

}  // namespace qorvi::module
