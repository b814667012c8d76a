// The broker's function white lists as the simulator keeps them: the switch
// list, which trading accounts and which users each function's list names,
// and which securities support regular investment. Served on the API service:
//   /sys/whiteList/switch/status           POST -> {"configList": [...]}
//   /account/func/whiteList/match/v1       POST {"functionCodes"} -> {code: {"isMatched"}}
//                                          for the account of the Account-Number header
//   /user/func/whiteList/match/v1          the same for the user of the Uid header
//   /assetInfo/regularInvest/queryRegularInvest/v1  GET ?assetId -> {"supportFlag"}
// A match request without a list of codes is refused with code "400".
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace qorvi::sim {

inline constexpr char kWhiteListSwitchStatusPath[] = "/sys/whiteList/switch/status";
inline constexpr char kWhiteListMatchAccountPath[] = "/account/func/whiteList/match/v1";
inline constexpr char kWhiteListMatchUserPath[] = "/user/func/whiteList/match/v1";
inline constexpr char kRegularInvestPath[] = "/assetInfo/regularInvest/queryRegularInvest/v1";

class WhiteListBook final {
public:
  // One switch, "EQUITYREGINVESTMENT" matched by account; nobody on any
  // list; "00700.HK" supports regular investment.
  WhiteListBook();

  // The "configList" served as it is (objects with "code", "desc", "name", "type").
  void setSwitches(const Json& configList);
  void setAccountMatched(const QString& code, const QString& accountNo, bool matched);
  void setUserMatched(const QString& code, const QString& uid, bool matched);
  void setRegularInvestSupported(const QString& assetId, bool supported);

  [[nodiscard]] HttpReply switchStatus(const RecordedRequest& request) const;
  [[nodiscard]] HttpReply matchAccount(const RecordedRequest& request) const;
  [[nodiscard]] HttpReply matchUser(const RecordedRequest& request) const;
  [[nodiscard]] HttpReply regularInvest(const RecordedRequest& request) const;

  void install(QHash<QString, HttpHandler>& handlers);

private:
  using Lists = QHash<QString, QSet<QString>>;  // code -> names on its list
  [[nodiscard]] static HttpReply match(const RecordedRequest& request, const Lists& lists, const QByteArray& who);

  Json _switches;
  Lists _accounts;
  Lists _users;
  QSet<QString> _regularInvest;
};

}  // namespace qorvi::sim
