#include "simulator/white_list_routes.h"

namespace qorvi::sim {

WhiteListBook::WhiteListBook()
    : _switches(Json::array({{{"code", "EQUITYREGINVESTMENT"},
                              {"desc", "股票定投白名单"},
                              {"name", "股票定投"},
                              {"type", "ACCOUNT"}}})),
      _regularInvest({QStringLiteral("00700.HK")}) {}

void WhiteListBook::setSwitches(const Json& configList) { _switches = configList; }

void WhiteListBook::setAccountMatched(const QString& code, const QString& accountNo, bool matched) {
  if (matched) {
    _accounts[code].insert(accountNo);
  } else {
    _accounts[code].remove(accountNo);
  }
}

void WhiteListBook::setUserMatched(const QString& code, const QString& uid, bool matched) {
  if (matched) {
    _users[code].insert(uid);
  } else {
    _users[code].remove(uid);
  }
}

void WhiteListBook::setRegularInvestSupported(const QString& assetId, bool supported) {
  if (supported) {
    _regularInvest.insert(assetId);
  } else {
    _regularInvest.remove(assetId);
  }
}

HttpReply WhiteListBook::switchStatus(const RecordedRequest&) const {
  return HttpReply::success({{"configList", _switches}});
}

HttpReply WhiteListBook::match(const RecordedRequest& request, const Lists& lists, const QByteArray& who) {
  const Json body = request.json().value_or(Json());
  const Json codes = body.is_object() ? body.value("functionCodes", Json()) : Json();
  if (!codes.is_array()) {
    return HttpReply::failure(QStringLiteral("400"), QStringLiteral("functionCodes missing"));
  }
  const QString name = QString::fromUtf8(request.header(who));
  Json result = Json::object();
  for (const Json& code : codes) {
    if (!code.is_string()) {
      continue;
    }
    const QString key = QString::fromStdString(code.get<std::string>());
    const auto list = lists.constFind(key);
    const bool matched = !name.isEmpty() && list != lists.constEnd() && list->contains(name);
    result[code.get<std::string>()] = Json{{"isMatched", matched}};
  }
  return HttpReply::success(result);
}

HttpReply WhiteListBook::matchAccount(const RecordedRequest& request) const {
  return match(request, _accounts, "Account-Number");
}

HttpReply WhiteListBook::matchUser(const RecordedRequest& request) const { return match(request, _users, "Uid"); }

HttpReply WhiteListBook::regularInvest(const RecordedRequest& request) const {
  if (request.method != "GET") {
    return HttpReply::failure(QStringLiteral("405"), QStringLiteral("GET only"));
  }
  const QString assetId = request.query.queryItemValue(QStringLiteral("assetId"), QUrl::FullyDecoded);
  return HttpReply::success({{"supportFlag", _regularInvest.contains(assetId)}});
}

void WhiteListBook::install(QHash<QString, HttpHandler>& handlers) {
  handlers.insert(QLatin1String(kWhiteListSwitchStatusPath),
                  [this](const RecordedRequest& r) { return switchStatus(r); });
  handlers.insert(QLatin1String(kWhiteListMatchAccountPath),
                  [this](const RecordedRequest& r) { return matchAccount(r); });
  handlers.insert(QLatin1String(kWhiteListMatchUserPath), [this](const RecordedRequest& r) { return matchUser(r); });
  handlers.insert(QLatin1String(kRegularInvestPath), [this](const RecordedRequest& r) { return regularInvest(r); });
}

}  // namespace qorvi::sim
