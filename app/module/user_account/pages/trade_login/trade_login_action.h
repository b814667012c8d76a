// The action "/account_login" of "/userAccount": the trade sign-in dialog.
// In the main window it opens the dialog; a sub-window never signs an
// account in itself (no credential crosses windows): it asks the main window
// ("accountLogin" of group "main") to open the dialog there, in front, and
// gets back only the dialog's outcome.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QWidget;

namespace qorvi::module::user_account {

inline constexpr QSize kTradeLoginSize{344, 300};

class TradeLoginAction final {
public:
  TradeLoginAction() = delete;

  inline static const QString kWindowMethod = QStringLiteral("accountLogin");

  // The action's body: none after a password or SMS sign-in, true after a
  // passed trade-password check, false from the close icon.
  static QCoro::Task<QVariant> run(QWidget* context, QVariantMap arguments);
  // The dialog itself, in this window.
  static QCoro::Task<QVariant> show(QWidget* context, const QVariantMap& arguments);

  // Main window: answers "accountLogin" {"accountNo", "state", "size"}.
  static void registerInMainWindow();
  // The message a sub-window sends, and the main window's reading of it.
  [[nodiscard]] static Json request(const QVariantMap& arguments);
  [[nodiscard]] static QVariantMap argumentsOf(const Json& request);
  // The dialog's outcome as it crosses windows, and back.
  [[nodiscard]] static Json answerOf(const QVariant& result);
  [[nodiscard]] static QVariant resultOf(const Json& answer);
};

}  // namespace qorvi::module::user_account
