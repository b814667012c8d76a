// What the broker asks of a trading account right after its sign-in, per
// account and scriptable:
//   trade  /account/mainlandInvestorDeclare/query   POST -> {"popUp": bool}
//   trade  /account/mainlandInvestorDeclare/accept  POST -> success; an accepted
//          declaration is not asked again; a scripted failure answers "99999"
//   trade  /account/crpqStatus/v3                   POST {"accountNo"} ->
//          {"output": {...}} in one of the scripted states
//   trade  /account/protocol/bcan/status            POST -> {"clientType", "hkidrConsent"}
//   trade  /account/protocol/bcan/agree             POST -> success, records the consent
//   customer /fund-trading/          the questionnaire page: reads its hash route,
//          checks its token once, shows the locale; its "提交" posts
//   customer /fund-trading/submit    GET {"token"} -> marks the token's account's
//          questionnaire done (the prompt is no longer due)
// Every trade path needs the account's Trade-Session ("50000" otherwise).
//
// Install after UserBook and FundPageRoutes (it replaces the plain stand-ins).
#pragma once

#include "simulator/route_set.h"

#include "json/json.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qorvi::sim {

class Simulator;
class UserBook;
class FundPageRoutes;

inline constexpr char kDeclareQueryPath[] = "/account/mainlandInvestorDeclare/query";
inline constexpr char kDeclareAcceptPath[] = "/account/mainlandInvestorDeclare/accept";
inline constexpr char kCrpqStatusPath[] = "/account/crpqStatus/v3";
inline constexpr char kBcanStatusPath[] = "/account/protocol/bcan/status";
inline constexpr char kBcanAgreePath[] = "/account/protocol/bcan/agree";
inline constexpr char kCrpqSubmitPath[] = "/fund-trading/submit";

class AccountCheckRoutes final {
public:
  enum class CrpqState {
    nothingDue,
    reminder,          // the record expires soon
    prompt,            // fill in, skippable
    compulsory,        // fill in, not skippable
    assetInconsistent  // the reminder first, then the prompt
  };
  struct Account {
    bool declare = false;
    bool acceptFails = false;
    int accepts = 0;
    CrpqState crpq = CrpqState::nothingDue;
    bool crpqDone = false;
    int popUpCount = 1;
    int maxPopUpCount = 3;
    QString clientType = QStringLiteral("I");
    bool consent = true;
    int agrees = 0;
  };

  AccountCheckRoutes(Simulator& sim, UserBook& users, FundPageRoutes& pages);
  AccountCheckRoutes(const AccountCheckRoutes&) = delete;
  AccountCheckRoutes& operator=(const AccountCheckRoutes&) = delete;

  // The account's script (made with the defaults on first use).
  Account& account(const QString& accountNo) { return _accounts[accountNo]; }
  // The "output" object the status path answers for the account now.
  [[nodiscard]] Json crpqOutput(const QString& accountNo) const;

private:
  void install();

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  FundPageRoutes& _pages;
  QHash<QString, Account> _accounts;
};

}  // namespace qorvi::sim
