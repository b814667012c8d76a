// The one-time-token handshake of the broker's web pages, and stand-ins for
// the pages themselves:
//   trade  /account/getBssToken/v1   POST, no body, the account's Trade-Session
//                                    -> {"token"}: 32 url-safe characters, fresh
//                                    per call and remembered with its account;
//                                    "40101" without a signed-in session
//   trade  /account/check/domestic   POST -> success ("0") unless scripted, for
//                                    every account or for the account of the
//                                    request's trading session
//   customer /fundio/                the money pages ("/", "#/eddaHome", "#/inquiry")
//   customer /fund-trading/          the risk-profile page ("#/crpq")
//   customer /fundio/check, /fund-trading/check
//                                    GET {"route", "token"} -> {"page", "token":
//                                    "valid" | "used" | "unknown", "accountNo"}
// A page reads its route and token from its own address (the query, or the
// part after "#" for the hash routes, which never reach the server) and asks
// the check, which consumes the token: a token opens one page once.
//
// Install after UserBook, whose trading sessions it reads.
#pragma once

#include "simulator/route_set.h"

#include "simulator/http_reply.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::sim {

class Simulator;
class UserBook;

inline constexpr char kBssTokenPath[] = "/account/getBssToken/v1";
inline constexpr char kCheckDomesticPath[] = "/account/check/domestic";
inline constexpr char kFundIoPagePath[] = "/fundio/";
inline constexpr char kCrpqPagePath[] = "/fund-trading/";

class FundPageRoutes final {
public:
  FundPageRoutes(Simulator& sim, UserBook& users);
  FundPageRoutes(const FundPageRoutes&) = delete;
  FundPageRoutes& operator=(const FundPageRoutes&) = delete;

  // The next token issued is this text (a test's token holding "&").
  void setNextToken(const QString& token) { _nextToken = token; }
  // Every later deposit check fails with the code and message; none: success.
  void setDepositCheck(std::optional<std::pair<QString, QString>> failure) { _depositFailure = std::move(failure); }
  // The checks of one account fail so (before the failure for everyone).
  void setDepositCheckFor(const QString& accountNo, std::optional<std::pair<QString, QString>> failure);

  [[nodiscard]] const QStringList& issuedTokens() const { return _issuedOrder; }
  [[nodiscard]] QString accountOf(const QString& token) const;
  [[nodiscard]] bool used(const QString& token) const;
  // What a page shows for `route` and `token`; consumes a valid token.
  [[nodiscard]] Json check(const QString& route, const QString& token);

private:
  struct Issued {
    QString accountNo;
    bool used = false;
  };
  void install();
  [[nodiscard]] QString freshToken();

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  QHash<QString, Issued> _issued;
  QStringList _issuedOrder;
  std::optional<QString> _nextToken;
  std::optional<std::pair<QString, QString>> _depositFailure;
  QHash<QString, std::pair<QString, QString>> _accountDepositFailures;
};

}  // namespace qorvi::sim
