// The openers of the two retrieval windows of the trade login's account
// page: "Find Account" (kind "retrieve_trade_account") and "Forget Password"
// (kind "retrieve_trade_account_password", with the account typed there).
// A window of the kind already open is brought to the front instead.
#pragma once

#include "app/core/window/window_manager.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module {

inline const QString kRetrieveTradeAccountType = QStringLiteral("retrieve_trade_account");
inline const QString kRetrieveTradeAccountPasswordType = QStringLiteral("retrieve_trade_account_password");

inline constexpr QSize kRetrieveWindowSize{418, 787};

// 418 × 787, centred, at least 418 × 787, at most 696 × 1352; the password
// window also keeps 418 : 787 and has no full screen.
[[nodiscard]] window::WindowOptions retrieveWindowOptions(bool passwordWindow);

class RetrieveTradeAccountWindow final {
public:
  RetrieveTradeAccountWindow() = delete;
  static QCoro::Task<void> show();
};

class RetrieveTradeAccountPasswordWindow final {
public:
  RetrieveTradeAccountPasswordWindow() = delete;
  // The account may be empty: the page then starts empty.
  static QCoro::Task<void> show(QString account);
};

}  // namespace qorvi::module
