// The customer risk-profile questionnaire (CRPQ): after each trade login the
// broker says whether the account's questionnaire is due or expires soon; the
// client then sees an expiry reminder, a prompt to fill it in (compulsory
// when the broker says so) or nothing. The questionnaire itself is a broker
// page in a web window of its own (`CrpqWindow`), which other features open
// directly too.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module {

struct CrpqStatus {
  inline static const QString kAssetInconsistent = QStringLiteral("assetInconsistent");

  bool completedCrpq = false;
  bool forceToCompleteCrpq = false;
  qint64 maxPopUpCount = 0;
  bool needPromptToCompleteCrpq = false;
  qint64 popUpCount = 0;
  QString accountNum;
  bool showReminder = false;
  QString expiredDate;
  QString expiredDateTimestamp;
  QString popMessage;
  QString popUpType;

  // Every field read tolerantly: false, 0 or "" when missing or unusable.
  [[nodiscard]] static CrpqStatus fromJson(const Json& map);
  // The same keys, every value as text ("true"/"false", decimal integers).
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] bool isAssetInconsistent() const { return popUpType == kAssetInconsistent; }
  // Skips left: maximum − used, at least 0.
  [[nodiscard]] qint64 remainingSkips() const;
};

class CrpqApi final {
public:
  CrpqApi() = delete;
  inline static const QString kPath = QStringLiteral("/account/crpqStatus/v3");

  // POST {"accountNo"} with the current account's Trade-Session, never cached,
  // no automatic toast; the "output" object, none when it is empty or missing.
  static QCoro::Task<core::Result<std::optional<CrpqStatus>, core::CError>> getCRPQStatus();
};

class CrpqWindow final {
public:
  CrpqWindow() = delete;
  inline static const QString kTag = QStringLiteral("CRPQ");
  inline static const QString kPath = QStringLiteral("/#/crpq");
  inline static const QString kAssetMismatchPath = QStringLiteral("/#/crpq?crpqScene=assetMismatch&");
  static constexpr qreal kWidth = 375;
  static constexpr qreal kHeight = 700;

  // The page path for a status: the asset-mismatch scene for "assetInconsistent".
  [[nodiscard]] static QString pathFor(const std::optional<CrpqStatus>& status);
  // Fetches a one-time token for the current account and opens the page in a
  // fixed 375 × 700 window; without a token, the token step's message and no window.
  static QCoro::Task<void> show(QWidget* context, std::function<void()> onClose = {},
                                std::optional<CrpqStatus> status = std::nullopt);
};

class ExpirationReminderDialog final {
public:
  ExpirationReminderDialog() = delete;
  // True for "现在填写"; false for "取消", the close button, Escape or no context.
  static QCoro::Task<bool> show(CrpqStatus status);
};

class Crpq final {
public:
  Crpq() = delete;

  // The step after a trade login: asks the status and shows what is due.
  static QCoro::Task<void> showCRPQStatusDialog();
  // The prompt to fill in the questionnaire; completes when it closes.
  static QCoro::Task<void> showUncompletedDialog(CrpqStatus status);
  static QCoro::Task<void> processReminderDialog(CrpqStatus status, std::function<void()> reGetCRPQStatus = {},
                                                 std::function<void()> onCancel = {});
  static QCoro::Task<bool> showReminderDialog(CrpqStatus status);
};

}  // namespace qorvi::module
