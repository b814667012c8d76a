#include "simulator/news_favorite_routes.h"

#include "clock/clock.h"
#include "simulator/news_book.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"

namespace qorvi::sim {

namespace {

int pageNoOf(const Json& body) {
  const auto it = body.find("pageNo");
  return it != body.end() && it->is_number_integer() ? it->get<int>() : 1;
}

}  // namespace

NewsFavoriteRoutes::NewsFavoriteRoutes(Simulator& sim, UserBook& users, WatchlistBook& watchlist)
    : _sim(sim), _users(users), _watchlist(watchlist) {
  const auto add = [this](const char* path, auto answer) {
    _routes.route(Service::api, QLatin1String(path), [this, answer](const RecordedRequest& r) {
      const UserBook::BookUser* user = _users.userBySession(QString::fromUtf8(r.header("User-Session")));
      if (!user) return HttpReply::sessionCode(QStringLiteral("20010"));
      const Json body = r.json().value_or(Json::object());
      if (!body.is_object()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("请求参数错误"));
      return HttpReply::success(answer(assetIdsOf(user->uid), body));
    });
  };
  add(kFavoriteNewsPath, [this](const QStringList& ids, const Json& body) {
    return NewsBook::favoriteNewsPage(ids, body.value("typeList", Json()), pageNoOf(body),
                                      clock::defaultClock().msSinceEpoch(), _sim.baseUrl(Service::web));
  });
  add(kFavoriteNoticePath, [](const QStringList& ids, const Json& body) {
    return NewsBook::favoriteNoticePage(ids, pageNoOf(body), clock::defaultClock().msSinceEpoch());
  });
}

QStringList NewsFavoriteRoutes::assetIdsOf(const QString& uid) {
  QStringList out;
  for (const WatchlistBook::Group& g : _watchlist.book(uid).groups) {
    for (const WatchlistBook::Entry& e : g.entries) {
      if (!out.contains(e.assetId)) out << e.assetId;
    }
  }
  return out;
}

}  // namespace qorvi::sim
