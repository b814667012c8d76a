#include "simulator/quote_rule_routes.h"

#include "simulator/simulator.h"

namespace qorvi::sim {

namespace {

Json levelsJson(const QuoteRuleBook::Levels& levels) {
  Json out = Json::object();
  if (!levels.hk.isEmpty()) out["levelHK"] = levels.hk.toStdString();
  if (!levels.us.isEmpty()) out["levelUS"] = levels.us.toStdString();
  if (!levels.hs.isEmpty()) out["levelHS"] = levels.hs.toStdString();
  out["endDateHK"] = "2099-12-31";
  out["leftTimeHK"] = "365";
  return out;
}

QString uidOf(const RecordedRequest& request) { return QString::fromUtf8(request.header("Uid")); }

}  // namespace

QuoteRuleBook::QuoteRuleBook(Simulator& sim) : _default(rule({}, {})), _routes(sim) {
  _routes.route(Service::api, QLatin1String(kQuotationRulePath), [this](const RecordedRequest& r) { return answerRule(r); });
  _routes.route(Service::api, QLatin1String(kQuotationUsagePath), [this](const RecordedRequest& r) { return countUsage(r); });
}

Json QuoteRuleBook::rule(const Levels& mainland, const Levels& nonMainland, const Json& userType) {
  return Json{{"mainland", levelsJson(mainland)}, {"nonMainland", levelsJson(nonMainland)}, {"userType", userType}};
}

void QuoteRuleBook::setRule(const QString& uid, const Json& result, int delayMs) {
  _rules.insert(uid, Scripted{result, delayMs});
}

void QuoteRuleBook::setRule(const QString& uid, const Levels& mainland, const Levels& nonMainland,
                            const Json& userType) {
  setRule(uid, rule(mainland, nonMainland, userType));
}

void QuoteRuleBook::setDefaultRule(const Json& result) { _default = result; }

int QuoteRuleBook::usageCount(const QString& uid, const QString& market) const {
  return _usage.value(uid + QLatin1Char('\x1f') + market);
}

HttpReply QuoteRuleBook::answerRule(const RecordedRequest& request) {
  const QString uid = uidOf(request);
  ++_ruleHits[uid];
  const auto scripted = _rules.constFind(uid);
  if (scripted == _rules.constEnd()) return HttpReply::success(_default);
  HttpReply reply = HttpReply::success(scripted->result);
  if (scripted->delayMs > 0) reply.after(scripted->delayMs);
  return reply;
}

HttpReply QuoteRuleBook::countUsage(const RecordedRequest& request) {
  const Json body = request.json().value_or(Json());
  const auto text = [&](const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                                           : QString();
  };
  const QString type = text("type");
  const QString market = text("market");
  if (type.isEmpty() || market.isEmpty()) {
    return HttpReply::failure(QStringLiteral("400"), QStringLiteral("type and market required"));
  }
  ++_usage[uidOf(request) + QLatin1Char('\x1f') + market];
  return HttpReply::success();
}

}  // namespace qorvi::sim
