// The operations that issue a user or trading session (SMS and QR-code
// sign-in, account binding) run in the main window only. A sub-window hands
// each over through the request relay's handler registry and gets back its
// outcome without any credential: a present session reads as the
// placeholder, keys and tokens not at all. The main window keeps the session
// and shares the new state before it answers, so the caller's window reads
// signed in when the call returns. A trade login never comes this way: the
// password is typed into the main window's own sign-in dialog, which a
// sub-window asks for ("accountLogin" of the group "main").
#pragma once

#include "app/core/utils/request/c_error.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::providers::session_relay {

// Method names under the request relay's group.
inline constexpr char kUserLogin[] = "userLogin";
inline constexpr char kQrLoginStatus[] = "userQrLoginStatus";
inline constexpr char kBindAccount[] = "bindAccount";

// Main window, at start-up: answers the three methods.
void registerInMainWindow();

// Sub-window side: the main window's answer to `method`. A hand-over that
// failed answers {"ok": false} with an unknown failure ("未知异常").
[[nodiscard]] QCoro::Task<Json> ask(QString method, Json arguments);

// {"ok": true, "value": …} or {"ok": false, "error": {type, code, msg, errType, delivery}}.
[[nodiscard]] Json success(Json value);
[[nodiscard]] Json failure(const core::CError& error);
[[nodiscard]] bool isSuccess(const Json& answer);
[[nodiscard]] const Json& valueOf(const Json& answer);
[[nodiscard]] core::CError errorOf(const Json& answer);

}  // namespace qorvi::providers::session_relay
