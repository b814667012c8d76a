// The settings menu's log-out: a note without a session, else the ask
// dialog; on confirmation the loading box, the click report and the grey
// layer cleared, then the main window told to log out. The report and the
// clearing go first: the main window closes this window while logging out,
// so nothing after the send would run. A sub-window hands the click to the
// main window too: its own statistics only print.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace qorvi::module::main {

struct SettingLogoutHooks {
  // Whether this window's user manager holds a session.
  std::function<bool()> hasSession;
  // Tells the main window to log out; not awaited.
  std::function<void()> send;
};

// The real user manager and the "setting" group's "logout".
[[nodiscard]] SettingLogoutHooks defaultLogoutHooks();

// The ask dialog's text for `userName` (empty when unknown).
[[nodiscard]] QString logoutQuestion(const QWidget* context, const QString& userName);

QCoro::Task<void> tapLogout(QWidget* context, QString userName, SettingLogoutHooks hooks = defaultLogoutHooks());

}  // namespace qorvi::module::main
