// The token every market-data request carries: the socket requests sign their
// command code, the HTTP adapters their request path.
//
//   token = appId "&" md5hex(text "&" appId "&" ms "&" password) "&" ms
//
// with ms the wall-clock milliseconds since the epoch (of the process clock)
// when the token is made. A token and its visible ms give the six-digit
// password back by brute force, so neither is ever logged, reported or stored.
#pragma once

#include <QString>
#include <optional>

namespace qorvi::quote {

// Both raise QuoteConfigurationUnsetError before QuoteService::initialize.
[[nodiscard]] QString getAppID();
// The deployment's secrets.quotePassword; empty when the deployment has none.
[[nodiscard]] QString getPassword();

// Nothing when the deployment holds no quote password (logged once as an
// error): a request without a valid token is not sent at all.
[[nodiscard]] std::optional<QString> generateToken(const QString& text);

}  // namespace qorvi::quote
