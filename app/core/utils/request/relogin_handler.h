// What the broker's session codes do: the six handlers the broker client
// starts for "20010", "20012", "20013", "50000", "50001" and "50021", and the
// four re-login dialogs of ReloginHandler, at most one open at a time and none
// while the login page shows. Each handler clears the local state its code
// invalidates exactly once, whether its dialog shows, is skipped or is closed
// in any way: the dialog only announces what happened.
//
// The user-session codes belong to the main window (it owns the user, the
// accounts and the window layout): a sub-window hands them to the main window
// through the request relay and does nothing else. Trading codes stay where
// they arrived.
//
// The steps that live in higher layers (the dialog itself, the managers, the
// biometric store, the window layout) come through ReloginHost, which the
// composition root installs.
#pragma once

#include "app/core/utils/request/resp_data.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qorvi::core {

// How a trading session was ended.
enum class TradeKickOutType { pc, web, mobile, unbind, unknown };

struct TradeKickOutTypeExt {
  // "1" mobile, "2" pc, "3" web, "4" unbind, anything else unknown.
  [[nodiscard]] static TradeKickOutType fromValue(const QString& subCode);
  // "TradeKickOutType.pc", ...
  [[nodiscard]] static QString toString(TradeKickOutType type);
  // The catalogue key of the dialog text.
  [[nodiscard]] static QString textKey(TradeKickOutType type);
};

enum class ReloginDialogKind { disconnect, userKickOut, userLogout, tradeKickOut };

// How a dialog went away: its one button, or anything else (close button,
// Escape, the route taken down).
enum class ReloginDialogClose { button, dismissed };

// One of the four dialogs as the view shows it.
struct ReloginDialogSpec {
  ReloginDialogKind kind = ReloginDialogKind::tradeKickOut;
  // No type icon (the disconnect dialog) instead of the tips icon.
  bool typeNone = false;
  QString title;
  // An icon-font glyph before the title (0 for none).
  uint glyph = 0;
  bool boldTitle = false;
  // Body lines, in order; empty for the title-only dialogs.
  QStringList content;
  QString buttonText;
  // Black at 70 % behind the dialog instead of the toolkit's shade.
  bool darkBarrier = false;
  // Runs when the button is pressed, before the dialog closes.
  std::function<void()> onButtonBeforeClose;
};

struct ReloginHost {
  // A catalogue text; unset or empty answers fall back to the zh_CN text.
  std::function<QString(const QString& key)> text;
  // Unset: the global navigator key has a navigator.
  std::function<bool()> hasNavigatorContext;
  // The user manager's login-page flag; unset counts as false.
  std::function<bool()> showLoginPage;
  // The loading or toast overlay.
  std::function<bool()> overlayShowing;
  std::function<void()> dismissOverlay;
  // Shows the dialog and completes when it has closed. Unset: the dialog
  // counts as dismissed at once.
  std::function<QCoro::Task<ReloginDialogClose>(ReloginDialogSpec)> showDialog;

  // Clean-up steps, each awaited in turn; a failing step does not stop the next.
  std::function<QCoro::Task<void>()> setWindowUnLogin;
  std::function<QCoro::Task<void>()> clearAllBiometric;
  std::function<QCoro::Task<void>(QString accountNo)> clearBiometricInfo;
  std::function<void()> clearAllAccountLoginInfo;
  std::function<void()> cleanSession;
  std::function<void(QString accountNo)> handleSessionInvalid;
  std::function<QCoro::Task<void>()> fetchAccounts;

  // Unset: WindowManager's.
  std::function<QCoro::Task<void>()> closeAllSubWindow;
  std::function<QCoro::Task<void>()> closeCurrentWindow;
  // Unset: whether this engine is the main window's.
  std::function<bool()> inMainWindow;

  static void install(ReloginHost host);
  [[nodiscard]] static const ReloginHost& installed();
};

class ReloginHandler final {
public:
  ReloginHandler() = delete;

  static constexpr uint kDisconnectGlyph = 0xE6B4;

  // A re-login dialog is open.
  [[nodiscard]] static bool reloginDialogShowing();
  static void resetForTesting();

  // Each completes when its dialog has closed, or at once when the gate
  // skipped it. The returned flag says whether the dialog was shown.
  static QCoro::Task<bool> showDisconnectRelogin();
  // `callback` runs once after the dialog, or at once when skipped because
  // the login page is showing.
  static QCoro::Task<bool> showUserSessionKickOutReLogin(std::function<void()> callback,
                                                         std::optional<QString> message);
  static QCoro::Task<bool> showUserLogoutDialog(std::optional<QString> message, std::function<void()> callback);
  static QCoro::Task<bool> showTradeSessionKickOutReLogin(TradeKickOutType type);

  // The text of a catalogue key through the installed host.
  [[nodiscard]] static QString text(const QString& key);
};

class SessionCodeHandlers final {
public:
  SessionCodeHandlers() = delete;

  // The relay's method name in the group "request".
  inline static const QString kRelayMethod = QStringLiteral("sessionCode");

  // The broker client's entry: runs the code's handler here, or for a user
  // code in a sub-window forwards it to the main window. Not awaited.
  // A user code names the user session its request carried, when known: in
  // the main window a code for a session that is no longer current does
  // nothing (a sign-in happened while the request was under way).
  static void dispatch(const QString& code, const RespData& envelope, const std::optional<QString>& accountNo,
                       const std::optional<QString>& userSessionTag = std::nullopt);
  // The same, completing when the handler is over (tests, the relay).
  static QCoro::Task<void> handle(QString code, RespData envelope, std::optional<QString> accountNo,
                                  std::optional<QString> userSessionTag = std::nullopt);

  // Registers the relay's handler in the main window's request group.
  static void registerRelay();

  static QCoro::Task<void> _handleUserSessionInvalid();
  static QCoro::Task<void> _handleUserLogoutOnMobile(RespData envelope);
  static QCoro::Task<void> _handleUserSessionKickedOut(RespData envelope);
  static QCoro::Task<void> _handleTradeSessionTimeout(RespData envelope);
  static QCoro::Task<void> _handleTradeSessionInvalid(RespData envelope);
  static QCoro::Task<void> _handleTradeSessionKickedOut(std::optional<QString> accountNo, RespData envelope);

  // The sub-code carried in the envelope's message ("" when none).
  [[nodiscard]] static QString subCodeOf(const RespData& envelope);
  // The payload's "accountNo" ("" when none).
  [[nodiscard]] static QString accountNoOf(const RespData& envelope);
};

}  // namespace qorvi::core
