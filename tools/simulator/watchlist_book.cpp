#include "simulator/watchlist_book.h"

#include "simulator/simulator.h"
#include "simulator/trade_book.h"
#include "simulator/user_book.h"

namespace qorvi::sim {

namespace {

bool isStock(const QString& id) {
  const qsizetype dot = id.lastIndexOf(u'.');
  if (dot < 0) return false;
  static const QStringList kMarkets = {"sh", "sz", "us", "hk", "jp", "sg"};
  return kMarkets.contains(id.mid(dot + 1).toLower());
}

QString marketOf(const QString& id) { return id.mid(id.lastIndexOf(u'.') + 1).toLower(); }

QStringList texts(const Json& body, const char* key) {
  QStringList out;
  const auto it = body.find(key);
  if (it == body.end() || !it->is_array()) return out;
  for (const Json& e : *it) {
    if (e.is_string()) out.append(json::qstr(e));
  }
  return out;
}

QList<int> ints(const Json& body, const char* key) {
  QList<int> out;
  const auto it = body.find(key);
  if (it == body.end() || !it->is_array()) return out;
  for (const Json& e : *it) {
    if (e.is_number_integer()) out.append(e.get<int>());
  }
  return out;
}

HttpReply badRequest(const QString& what) { return HttpReply::failure(QStringLiteral("400"), what); }

}  // namespace

WatchlistBook::WatchlistBook(Simulator& sim, UserBook& users, TradeBook* trade)
    : _sim(sim), _users(users), _trade(trade) {
  install();
}

WatchlistBook::Book& WatchlistBook::book(const QString& uid, bool withPositions) {
  auto it = _books.find(uid);
  if (it != _books.end()) return *it;
  Book b;
  const auto system = [](int id, const QString& name, const QString& hant, const QString& us, const QString& kind) {
    Group g;
    g.groupId = id;
    g.name = name;
    g.nameHant = hant;
    g.nameUs = us;
    g.groupType = 0;
    g.kind = kind;
    return g;
  };
  b.groups = {system(1, "全部", "全部", "All", "STOCK"), system(2, "港股", "港股", "HK", "STOCK"),
              system(3, "美股", "美股", "US", "STOCK"), system(4, "沪深", "滬深", "A-Shares", "STOCK"),
              system(5, "基金", "基金", "Funds", "FUND")};
  if (withPositions) b.groups.append(system(7, "持仓", "持倉", "Positions", "STOCK"));
  return *_books.insert(uid, std::move(b));
}

void WatchlistBook::seed(const QString& uid) {
  Book& b = book(uid);
  const QStringList stocks = {"00700.hk", "09988.hk", "03690.hk", "01810.hk", "AAPL.us",
                              "TSLA.us",  "NVDA.us",  "600519.sh", "000858.sz"};
  for (qsizetype i = stocks.size() - 1; i >= 0; --i) placeInDefaults(b, stocks[i]);
  // The delisted entry stands last in group 1 and its market group.
  for (int id : {1, 2}) group(b, id)->entries.append(makeEntry("01234.hk", "2023-06-30"));
  for (const QString& fund : {QStringLiteral("HK0000447943.hkd"), QStringLiteral("LU0348723411.usd")}) {
    putFirst(*group(b, 5), makeEntry(fund));
  }
  Group tech;
  tech.groupId = b.nextGroupId++;
  tech.name = QStringLiteral("科技");
  tech.kind = QStringLiteral("STOCK");
  for (const QString& s : {QStringLiteral("NVDA.us"), QStringLiteral("AAPL.us"), QStringLiteral("00700.hk")}) {
    putFirst(tech, makeEntry(s));
  }
  b.groups.append(tech);
  Group watch;
  watch.groupId = b.nextGroupId++;
  watch.name = QStringLiteral("观察");
  b.groups.append(watch);
}

bool WatchlistBook::append(const QString& uid, int groupId, const QStringList& assetIds) {
  Group* g = group(book(uid), groupId);
  if (!g) return false;
  for (const QString& id : assetIds) {
    removeFrom(*g, id, QString());
    g->entries.append(makeEntry(id));
  }
  return true;
}

void WatchlistBook::refuseNext(const QString& path, int count, const QString& code, const QString& msg) {
  _refusals.insert(path, Refusal{count, code, msg});
}

void WatchlistBook::delay(const QString& path, int ms) { _delays.insert(path, ms); }

WatchlistBook::Group* WatchlistBook::group(Book& b, int id) {
  for (Group& g : b.groups) {
    if (g.groupId == id) return &g;
  }
  return nullptr;
}

WatchlistBook::Entry WatchlistBook::makeEntry(const QString& assetId, const QString& delist) {
  return Entry{_nextEntryId++, assetId, delist};
}

void WatchlistBook::putFirst(Group& g, const Entry& e) {
  removeFrom(g, e.assetId, e.delistDateStr);
  if (g.entries.isEmpty() && g.groupType == 1) g.kind = isStock(e.assetId) ? "STOCK" : "FUND";
  g.entries.prepend(e);
}

void WatchlistBook::removeFrom(Group& g, const QString& assetId, const QString& delist) {
  const qsizetype before = g.entries.size();
  g.entries.removeIf([&](const Entry& e) {
    return e.assetId.compare(assetId, Qt::CaseInsensitive) == 0 && e.delistDateStr == delist;
  });
  if (before != g.entries.size() && g.entries.isEmpty() && g.groupType == 1) g.kind = QStringLiteral("BLANK");
}

void WatchlistBook::placeInDefaults(Book& b, const QString& assetId) {
  if (!isStock(assetId)) {
    putFirst(*group(b, 5), makeEntry(assetId));
    return;
  }
  putFirst(*group(b, 1), makeEntry(assetId));
  const QString market = marketOf(assetId);
  const int id = market == u"hk" ? 2 : market == u"us" ? 3 : (market == u"sh" || market == u"sz") ? 4 : 0;
  if (id != 0) putFirst(*group(b, id), makeEntry(assetId));
}

Json WatchlistBook::groupJson(const Group& g) const {
  Json assets = Json::array();
  for (const Entry& e : g.entries) {
    assets.push_back(json::str(e.delistDateStr.isEmpty() ? e.assetId : e.assetId + "_tuishi_" + e.delistDateStr));
  }
  return Json{{"count", g.entries.size()},
              {"groupId", g.groupId},
              {"groupName", json::str(g.name)},
              {"groupNameCn", g.groupType == 0 ? json::str(g.name) : Json(nullptr)},
              {"groupNameHant", g.nameHant.isEmpty() ? Json(nullptr) : json::str(g.nameHant)},
              {"groupNameUs", g.nameUs.isEmpty() ? Json(nullptr) : json::str(g.nameUs)},
              {"groupType", g.groupType},
              {"groupAssetInfoEnum", json::str(g.kind)},
              {"assets", nullptr}};
}

Json WatchlistBook::entryJson(const Group& g, const Entry& e) const {
  return Json{{"id", e.id},
              {"assetId", json::str(e.assetId)},
              {"groupId", g.groupId},
              {"delistDateStr", e.delistDateStr.isEmpty() ? Json(nullptr) : json::str(e.delistDateStr)}};
}

void WatchlistBook::add(int service, const QString& path, Handler handler) {
  _routes.route(static_cast<Service>(service), path, [this, path, handler](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    UserBook::BookUser* user = _users.userBySession(QString::fromUtf8(r.header("User-Session")));
    _recorded.append(Recorded{path, body, user ? user->uid : QString()});
    HttpReply reply = [&] {
      if (!user) return HttpReply::sessionCode(QStringLiteral("20010"));
      auto refusal = _refusals.find(path);
      if (refusal != _refusals.end() && refusal->count > 0) {
        --refusal->count;
        return HttpReply::failure(refusal->code, refusal->msg);
      }
      if (!body.is_object()) return badRequest(QStringLiteral("body is not a map"));
      return handler(book(user->uid, !user->accounts.isEmpty()), body, user->uid);
    }();
    if (const int ms = _delays.value(path, 0); ms > 0) reply.delayMs = ms;
    return reply;
  });
}

void WatchlistBook::install() {
  const int api = static_cast<int>(Service::api);
  add(api, "/favorite/getAllGroup/v1", [this](Book& b, const Json&, const QString&) {
    Json list = Json::array();
    for (const Group& g : b.groups) list.push_back(groupJson(g));
    if (_malformedGroup) {
      _malformedGroup = false;
      Json bad = list.empty() ? Json::object() : list[0];
      bad["groupType"] = 7;
      list.push_back(bad);
    }
    return HttpReply::success(Json{{"groupAllResults", list}});
  });
  add(api, "/favorite/batch/favoriteAssetList", [this](Book& b, const Json& body, const QString&) {
    Json map = Json::object();
    for (int id : ints(body, "groupIds")) {
      Group* g = group(b, id);
      if (!g) continue;
      Json entries = Json::array();
      for (const Entry& e : g->entries) entries.push_back(entryJson(*g, e));
      map[std::to_string(id)] = std::move(entries);
    }
    return HttpReply::success(Json{{"favoriteAssetResultMap", map}});
  });
  add(api, "/favorite/favoriteAssetList", [this](Book& b, const Json& body, const QString&) {
    Group* g = body.value("groupId", Json()).is_number_integer() ? group(b, body["groupId"].get<int>()) : nullptr;
    if (!g) return badRequest(QStringLiteral("unknown group"));
    Json entries = Json::array();
    for (const Entry& e : g->entries) entries.push_back(entryJson(*g, e));
    return HttpReply::success(Json{{"favoriteAssetResults", entries}});
  });
  add(api, "/favorite/createAsset", [this](Book& b, const Json& body, const QString&) {
    const QStringList ids = texts(body, "assetId");
    if (ids.isEmpty()) return badRequest(QStringLiteral("no assets"));
    for (qsizetype i = ids.size() - 1; i >= 0; --i) placeInDefaults(b, ids[i]);
    for (int id : ints(body, "groupId")) {
      Group* g = group(b, id);
      if (!g || g->groupType != 1) continue;
      for (qsizetype i = ids.size() - 1; i >= 0; --i) putFirst(*g, makeEntry(ids[i]));
    }
    return HttpReply::success();
  });
  add(api, "/favorite/delAsset/v2", [this](Book& b, const Json& body, const QString&) {
    const int groupId = body.value("groupId", Json(0)).is_number_integer() ? body["groupId"].get<int>() : 0;
    Group* only = group(b, groupId);
    const Json infos = body.value("assetInfos", Json::array());
    for (const Json& info : infos) {
      if (!info.is_object() || !info.value("assetId", Json()).is_string()) continue;
      const QString id = json::qstr(info["assetId"]);
      const QString delist = info.value("delistDateStr", Json()).is_string() ? json::qstr(info["delistDateStr"]) : QString();
      if (only && only->groupType == 1) {
        removeFrom(*only, id, delist);
      } else {
        for (Group& g : b.groups) {
          if (g.groupId != 7) removeFrom(g, id, delist);
        }
      }
    }
    return HttpReply::success();
  });
  add(api, "/favorite/editAsset", [this](Book& b, const Json& body, const QString&) {
    Group* g = body.value("groupId", Json()).is_number_integer() ? group(b, body["groupId"].get<int>()) : nullptr;
    if (!g) return badRequest(QStringLiteral("unknown group"));
    QList<Entry> ordered;
    for (const QString& id : texts(body, "assetId")) {
      const auto it = std::find_if(g->entries.begin(), g->entries.end(), [&](const Entry& e) {
        const QString key = e.delistDateStr.isEmpty() ? e.assetId : e.assetId + "_tuishi_" + e.delistDateStr;
        return key.compare(id, Qt::CaseInsensitive) == 0;
      });
      if (it == g->entries.end()) return badRequest(QStringLiteral("unknown asset ") + id);
      ordered.append(*it);
    }
    g->entries = ordered;
    if (ordered.isEmpty() && g->groupType == 1) g->kind = QStringLiteral("BLANK");
    return HttpReply::success();
  });
  add(api, "/favorite/assetMove", [this](Book& b, const Json& body, const QString&) {
    const QStringList ids = texts(body, "assetId");
    Group* source = body.value("sourceGroupId", Json()).is_number_integer() ? group(b, body["sourceGroupId"].get<int>()) : nullptr;
    if (!source) return badRequest(QStringLiteral("unknown group"));
    for (const QString& id : ids) {
      if (source->groupType == 1) {
        removeFrom(*source, id, QString());
      } else {
        for (Group& g : b.groups) {
          if (g.groupId != 7) removeFrom(g, id, QString());
        }
      }
    }
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
      if (source->groupType != 1) placeInDefaults(b, ids[i]);
    }
    for (int id : ints(body, "targetGroupId")) {
      Group* g = group(b, id);
      if (!g || g->groupType != 1) continue;
      for (qsizetype i = ids.size() - 1; i >= 0; --i) putFirst(*g, makeEntry(ids[i]));
    }
    return HttpReply::success();
  });
  add(api, "/favorite/createGroup", [this](Book& b, const Json& body, const QString&) {
    if (!body.value("groupName", Json()).is_string()) return badRequest(QStringLiteral("no name"));
    Group g;
    g.groupId = b.nextGroupId++;
    g.name = json::qstr(body["groupName"]);
    b.groups.append(g);
    return HttpReply::success(groupJson(g));
  });
  add(api, "/favorite/editGroup", [this](Book& b, const Json& body, const QString&) {
    Group* g = body.value("groupId", Json()).is_number_integer() ? group(b, body["groupId"].get<int>()) : nullptr;
    if (!g || g->groupType != 1 || !body.value("groupName", Json()).is_string()) return badRequest(QStringLiteral("refused"));
    g->name = json::qstr(body["groupName"]);
    return HttpReply::success();
  });
  add(api, "/favorite/delGroup", [this](Book& b, const Json& body, const QString&) {
    const QList<int> ids = ints(body, "groupId");
    for (int id : ids) {
      Group* g = group(b, id);
      if (!g || g->groupType != 1) return badRequest(QStringLiteral("refused"));
    }
    b.groups.removeIf([&](const Group& g) { return ids.contains(g.groupId); });
    return HttpReply::success();
  });
  add(api, "/favorite/editGroupOrder", [](Book& b, const Json& body, const QString&) {
    const QList<int> order = ints(body, "groupId");
    std::stable_sort(b.groups.begin(), b.groups.end(), [&](const Group& x, const Group& y) {
      const qsizetype ix = order.indexOf(x.groupId);
      const qsizetype iy = order.indexOf(y.groupId);
      return (ix < 0 ? order.size() : ix) < (iy < 0 ? order.size() : iy);
    });
    return HttpReply::success();
  });
  add(api, "/favorite/assetStatus", [](Book& b, const Json& body, const QString&) {
    Json list = Json::array();
    for (const QString& id : texts(body, "assetId")) {
      bool in = false;
      for (const Group& g : b.groups) {
        if (g.groupId != 1 && g.groupId != 5) continue;
        for (const Entry& e : g.entries) in = in || e.assetId.compare(id, Qt::CaseInsensitive) == 0;
      }
      list.push_back(Json{{"assetId", json::str(id)}, {"status", in ? 1 : 0}});
    }
    return HttpReply::success(Json{{"assetStatusResults", list}});
  });
  add(api, "/favorite/popularRecommendAsset", [](Book&, const Json&, const QString&) {
    static const QList<QPair<QString, QString>> kRecommended = {
        {"00700.hk", "腾讯控股"}, {"09988.hk", "阿里巴巴-W"}, {"03690.hk", "美团-W"},  {"01810.hk", "小米集团-W"},
        {"00981.hk", "中芯国际"}, {"02318.hk", "中国平安"},   {"00388.hk", "香港交易所"}, {"09626.hk", "哔哩哔哩-W"},
        {"01211.hk", "比亚迪股份"}, {"02382.hk", "舜宇光学科技"}, {"01024.hk", "快手-W"}, {"09633.hk", "农夫山泉"}};
    Json list = Json::array();
    for (const auto& [id, name] : kRecommended) list.push_back(Json{{"assetId", json::str(id)}, {"assetName", json::str(name)}});
    return HttpReply::success(Json{{"recommendAssetResults", list}});
  });
  add(api, "/sys/getAllUserConfig/v1", [](Book& b, const Json&, const QString&) {
    return HttpReply::success(Json{{"userConfigResult", b.profile}});
  });
  add(api, "/sys/renewUserConfig/v1", [](Book& b, const Json& body, const QString&) {
    const Json params = body.value("userConfigParams", Json::object());
    if (!params.is_object()) return badRequest(QStringLiteral("no params"));
    for (const char* key : {"isTagHidden", "isChangeBackgroundHidden", "isAutomaticSort", "isTimeSharingHidden"}) {
      const auto it = params.find(key);
      if (it != params.end() && it->is_boolean()) b.profile[key] = *it;
    }
    return HttpReply::success();
  });
  add(static_cast<int>(Service::trade), "/account/positionList/v1", [this](Book&, const Json& body, const QString&) {
    QStringList symbols;
    for (const QString& session : texts(body, "tradeSession")) {
      const UserBook::BookAccount* account = _users.accountBySession(session);
      if (!account) return HttpReply::failure(QStringLiteral("20013"), QStringLiteral("trade session invalid"));
      const TradeBook::Account* held = _trade ? _trade->findAccount(account->accountNo) : nullptr;
      if (!held) continue;
      for (const TradeBook::Holding& h : held->positions) {
        // A holding without a security code (a rights entitlement) is no
        // security to watch.
        if (h.stockCode.isEmpty()) continue;
        const qsizetype dot = h.assetCode.lastIndexOf(u'.');
        const QString symbol = dot < 0 ? h.assetCode : h.assetCode.left(dot) + h.assetCode.mid(dot).toLower();
        if (!symbols.contains(symbol)) symbols.append(symbol);
      }
    }
    Json list = Json::array();
    for (const QString& s : symbols) list.push_back(json::str(s));
    return HttpReply::success(Json{{"positionList", list}});
  });
}

}  // namespace qorvi::sim
