// The user's quotation rule and the BMP usage count, as the application API
// serves them, per user (the Uid header; no Uid is the signed-out visitor):
//   /userQuotation/getQuotationRule/v3  POST -> {"mainland", "nonMainland", "userType"}
//   /userQuotation/usageStat/v1         POST {"type": "bmp", "market"} -> counted
// A usage report without a type or market is refused with code "400".
#pragma once

#include "simulator/route_set.h"

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QString>

namespace qorvi::sim {

class Simulator;

inline constexpr char kQuotationRulePath[] = "/userQuotation/getQuotationRule/v3";
inline constexpr char kQuotationUsagePath[] = "/userQuotation/usageStat/v1";

class QuoteRuleBook final {
public:
  // Installs the routes; every user starts with delayed HK and US quotes in
  // both areas, no A-share level, user type "1".
  explicit QuoteRuleBook(Simulator& sim);
  QuoteRuleBook(const QuoteRuleBook&) = delete;
  QuoteRuleBook& operator=(const QuoteRuleBook&) = delete;

  // One area's levels ("LV0", "LV1", "LV2", "BMP", or anything to test a bad
  // answer); an empty text leaves the key out.
  struct Levels {
    QString hk = QStringLiteral("LV0");
    QString us = QStringLiteral("LV0");
    QString hs;
  };
  [[nodiscard]] static Json rule(const Levels& mainland, const Levels& nonMainland, const Json& userType = "1");

  // The "result" served to the user `uid` (empty: the signed-out visitor),
  // as it is; answers after `delayMs` when given.
  void setRule(const QString& uid, const Json& result, int delayMs = 0);
  void setRule(const QString& uid, const Levels& mainland, const Levels& nonMainland, const Json& userType = "1");
  // Every user without a rule of its own.
  void setDefaultRule(const Json& result);

  // Reports counted per user and market ("HK", "US", "HS").
  [[nodiscard]] int usageCount(const QString& uid, const QString& market) const;
  [[nodiscard]] int ruleRequests(const QString& uid) const { return _ruleHits.value(uid); }

private:
  [[nodiscard]] HttpReply answerRule(const RecordedRequest& request);
  [[nodiscard]] HttpReply countUsage(const RecordedRequest& request);

  struct Scripted {
    Json result;
    int delayMs = 0;
  };
  Json _default;
  QHash<QString, Scripted> _rules;
  QHash<QString, int> _ruleHits;
  QHash<QString, int> _usage;  // uid + '\x1f' + market
  RouteSet _routes;
};

}  // namespace qorvi::sim
