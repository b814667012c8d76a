// The broker's watchlist per user, found for each request by its user
// session (UserBook); unknown or signed-out callers get the sign-in code
// "20010". Served on the API service under /favorite/ and /sys/, the
// positions on the trade service:
//   /favorite/getAllGroup/v1, /favorite/batch/favoriteAssetList,
//   /favorite/favoriteAssetList, /favorite/createAsset, /favorite/delAsset/v2,
//   /favorite/editAsset, /favorite/assetMove, /favorite/createGroup,
//   /favorite/editGroup, /favorite/delGroup, /favorite/editGroupOrder,
//   /favorite/assetStatus, /favorite/popularRecommendAsset,
//   /sys/getAllUserConfig/v1, /sys/renewUserConfig/v1,
//   /account/positionList/v1 {"tradeSession": [...]} -> {"positionList": [...]}
// Groups 1-5 are the defaults, group 7 ("持仓") exists for users with trading
// accounts, custom groups count from 100. Entries are placed as the client
// places them, so a fetch after an edit agrees with the client's own change.
#pragma once

#include "simulator/route_set.h"

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace qorvi::sim {

class Simulator;
class UserBook;
class TradeBook;

class WatchlistBook final {
public:
  struct Entry {
    qint64 id = 0;
    QString assetId;
    QString delistDateStr;
  };
  struct Group {
    int groupId = 0;
    QString name;
    QString nameHant;
    QString nameUs;
    int groupType = 1;  // 0 system, 1 custom
    QString kind = QStringLiteral("BLANK");
    QList<Entry> entries;
  };
  struct Book {
    QList<Group> groups;
    Json profile = Json::object();
    int nextGroupId = 100;
  };
  struct Recorded {
    QString path;
    Json body;
    QString uid;
  };

  // Installs the routes; `trade` (optional) answers the positions.
  WatchlistBook(Simulator& sim, UserBook& users, TradeBook* trade = nullptr);
  WatchlistBook(const WatchlistBook&) = delete;
  WatchlistBook& operator=(const WatchlistBook&) = delete;

  // The book of a user by uid, made with the defaults on first use (and the
  // positions group for a user with trading accounts).
  [[nodiscard]] Book& book(const QString& uid, bool withPositions = false);
  // The seed of `make run`: a realistic list with a delisted entry, funds and two custom groups.
  void seed(const QString& uid);
  // Appends `assetIds` to group `groupId` of the user's book (kept once each); false for an unknown group.
  bool append(const QString& uid, int groupId, const QStringList& assetIds);

  // Scripting.
  void refuseNext(const QString& path, int count, const QString& code, const QString& msg);
  void delay(const QString& path, int ms);
  void malformedGroupNext(bool on = true) { _malformedGroup = on; }
  [[nodiscard]] const QList<Recorded>& recorded() const { return _recorded; }
  void clearRecorded() { _recorded.clear(); }

private:
  using Handler = std::function<HttpReply(Book& book, const Json& body, const QString& uid)>;
  void add(int service, const QString& path, Handler handler);
  void placeInDefaults(Book& b, const QString& assetId);
  Group* group(Book& b, int id);
  Entry makeEntry(const QString& assetId, const QString& delist = QString());
  void putFirst(Group& g, const Entry& e);
  void removeFrom(Group& g, const QString& assetId, const QString& delist);
  Json groupJson(const Group& g) const;
  Json entryJson(const Group& g, const Entry& e) const;
  void install();

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  TradeBook* _trade;
  QHash<QString, Book> _books;
  struct Refusal {
    int count = 0;
    QString code;
    QString msg;
  };
  QHash<QString, Refusal> _refusals;
  QHash<QString, int> _delays;
  bool _malformedGroup = false;
  QList<Recorded> _recorded;
  qint64 _nextEntryId = 1;
};

}  // namespace qorvi::sim
