// The grey-market quote service and the broker's two grey-market paths as
// the simulator keeps them.
//   api    /account/getGreyMarketStockList/v1  POST -> {"output": [{"stockCode", "stockName"}]}
//   trade  /account/getGreyMarketHQ/v1         POST {"stockCode"} -> {"output": [entry]} (none unscripted)
//   grey   /mktdata/login                      POST {"username", "password"} -> {"jwttoken"}; only
//          "apiuser" with a password the simulator wrote into its local settings; else 401
//   grey   /mktdata/api/greymkt/{key}          GET, "Authorization: Bearer <token>" -> the key's
//          quote ({} unscripted); an unknown or expired token gets 401
//   grey   /mktdata/sse/greymkt/{key}?key=<token>  the key's next queued event stream, else
//          one held open without events; an unknown or expired token gets 401
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace qorvi::sim {

inline constexpr char kGreyMarketListPath[] = "/account/getGreyMarketStockList/v1";
inline constexpr char kGreyMarketHqPath[] = "/account/getGreyMarketHQ/v1";
inline constexpr char kGreyLoginPath[] = "/mktdata/login";
inline constexpr char kGreyQuotePrefix[] = "/mktdata/api/greymkt/";
inline constexpr char kGreyStreamPrefix[] = "/mktdata/sse/greymkt/";

// One server-sent event carrying `quote`: "data:" + JSON + blank line.
[[nodiscard]] QByteArray greyMarketEvent(const Json& quote);

class GreyMarketBook final {
public:
  // `passwords`: the passwords the login accepts (read at each login).
  explicit GreyMarketBook(std::function<QStringList()> passwords);

  // Entries of "output" as they are.
  void setGreyList(const Json& output);
  // The fallback's first "output" entry for a stock code, as asked.
  void setHq(const QString& stockCode, const Json& entry);
  void setQuote(const QString& key, const Json& quote);
  // Tokens issued from now on expire after `ms` (0: never).
  void setTokenLifetimeMs(qint64 ms) { _lifetimeMs = ms; }
  void expireTokens();
  void queueStream(const QString& key, HttpReply reply);

  [[nodiscard]] int logins() const { return _logins; }
  [[nodiscard]] QStringList issuedTokens() const { return _issued; }

  void install(QHash<QString, HttpHandler>& handlers, const std::function<QString(Service, const QString&)>& routeKey);
  // The grey service's own paths; nothing for any other request.
  [[nodiscard]] std::optional<HttpReply> answer(const RecordedRequest& request);

private:
  [[nodiscard]] bool validToken(const QString& token) const;
  HttpReply login(const RecordedRequest& request);

  std::function<QStringList()> _passwords;
  Json _greyList = Json::array();
  QHash<QString, Json> _hq;
  QHash<QString, Json> _quotes;
  QHash<QString, std::deque<HttpReply>> _streams;
  QHash<QString, qint64> _tokens;  // token -> expiry (ms since epoch), 0: never
  QStringList _issued;
  qint64 _lifetimeMs = 0;
  int _logins = 0;
};

}  // namespace qorvi::sim
