#include "app/providers/trade_models/trade_info_delta.h"

#include "app/providers/trade_models/trade_json_p.h"

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorvi::providers::trade_info_delta {

using namespace trade_json;

namespace {

constexpr const char* kNew = "new";
constexpr const char* kPatch = "patch";
constexpr const char* kRuns = "runs";
constexpr const char* kSameAs = "sameAs";

// The base of a new entry on both sides; read back, an entry's response time
// is the epoch, as a whole state read gives it.
TradeInfo emptyEntry() {
  TradeInfo info;
  info.lastResponseTime = QDateTime::fromMSecsSinceEpoch(0).toLocalTime();
  return info;
}

// The account number of a key: what comes before the last "___".
QStringView accountOf(const QString& key) {
  const qsizetype at = key.lastIndexOf(QStringLiteral("___"));
  return at < 0 ? QStringView(key) : QStringView(key).left(at);
}

std::optional<QString> orderKey(const TradeOrder& order) { return order.orderId; }

std::optional<QString> positionKey(const TradePosition& position) {
  return position.assetCode ? position.assetCode : position.stockCode;
}

// `now` as runs of `old` and the records `old` does not hold; the list itself
// when no record is kept.
template <class T, class Key>
Json listChanges(const std::vector<T>& old, const std::vector<T>& now, Key key) {
  std::unordered_map<QString, std::size_t> at;
  at.reserve(old.size());
  for (std::size_t j = 0; j < old.size(); ++j) {
    if (std::optional<QString> k = key(old[j])) at.try_emplace(std::move(*k), j);
  }
  Json ops = Json::array();
  auto& out = ops.get_ref<Json::array_t&>();
  std::size_t first = 0;
  std::size_t count = 0;
  bool kept = false;
  const auto endRun = [&] {
    if (count > 0) out.push_back(Json::array({first, count}));
    count = 0;
  };
  for (const T& item : now) {
    // The usual case: the record after the previous one kept.
    if (count > 0 && first + count < old.size() && old[first + count] == item) {
      ++count;
      continue;
    }
    endRun();
    if (const std::optional<QString> k = key(item)) {
      const auto found = at.find(*k);
      if (found != at.end() && old[found->second] == item) {
        first = found->second;
        count = 1;
        kept = true;
        continue;
      }
    }
    out.push_back(item.toJson());
  }
  endRun();
  if (!kept) return listJson(now);
  Json wrapped = Json::object();
  wrapped[kRuns] = std::move(ops);
  return wrapped;
}

// A list member as it travels: the whole list or runs over `old`.
template <class T>
std::vector<T> readList(const Json& value, const std::vector<T>& old, const char* key) {
  std::vector<T> out;
  const Json* list = &value;
  const bool runs = value.is_object();
  if (runs) {
    const auto it = value.find(kRuns);
    if (it == value.end() || !it->is_array()) throw std::runtime_error(std::string(key) + ": not a list change");
    list = &*it;
  } else if (!value.is_array()) {
    throw std::runtime_error(std::string(key) + " is not a list");
  }
  out.reserve(runs ? old.size() + list->size() : list->size());
  for (const Json& element : *list) {
    if (!runs || element.is_object()) {
      out.push_back(T::fromJson(element));
      continue;
    }
    if (!element.is_array() || element.size() != 2 || !element[0].is_number_integer() ||
        !element[1].is_number_integer() || element[0].get<std::int64_t>() < 0 || element[1].get<std::int64_t>() < 0) {
      throw std::runtime_error(std::string(key) + ": a run is not [first, count]");
    }
    const auto first = static_cast<std::uint64_t>(element[0].get<std::int64_t>());
    const auto count = static_cast<std::uint64_t>(element[1].get<std::int64_t>());
    if (first > old.size() || count > old.size() - first) {
      throw std::runtime_error(std::string(key) + ": a run past the end of the list held");
    }
    out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(first),
               old.begin() + static_cast<std::ptrdiff_t>(first + count));
  }
  return out;
}

template <class T>
std::vector<T> readWholeList(const Json& value, const char* key) {
  if (!value.is_array()) throw std::runtime_error(std::string(key) + " is not a list");
  std::vector<T> out;
  out.reserve(value.size());
  for (const Json& element : value) out.push_back(T::fromJson(element));
  return out;
}

// The members of `now` that differ from `held`, which takes them (only
// those: copying an unchanged list of a thousand records would cost more
// than comparing it did); `ordersAs` names an entry whose today's orders
// equal those of `now` when they changed.
Json memberChanges(TradeInfo& held, const TradeInfo& now, const std::optional<QString>& ordersAs) {
  Writer w(11);
  bool any = false;
  const auto member = [&](const char* key, auto field, const auto& write) {
    if (held.*field == now.*field) return;
    w.put(key, write(held.*field, now.*field));
    held.*field = now.*field;
    any = true;
  };
  const auto whole = [](const auto&, const auto& list) { return listJson(list); };
  member("mainAssets", &TradeInfo::mainAssets, [](const auto&, const auto& v) { return v.toJson(); });
  member("secAssets", &TradeInfo::secAssets, [](const auto&, const auto& v) { return v.toJson(); });
  member("positionList", &TradeInfo::positionList,
         [](const auto& old, const auto& list) { return listChanges(old, list, positionKey); });
  member("orderList", &TradeInfo::orderList, [&](const auto& old, const auto& list) {
    return ordersAs ? Json{{kSameAs, ordersAs->toStdString()}} : listChanges(old, list, orderKey);
  });
  member("assetRatioList", &TradeInfo::assetRatioList, whole);
  member("subAssetsList", &TradeInfo::subAssetsList, whole);
  member("historyOrders", &TradeInfo::historyOrders,
         [](const auto& old, const auto& list) { return listChanges(old, list, orderKey); });
  member("statementsList", &TradeInfo::statementsList, whole);
  member("rolloversList", &TradeInfo::rolloversList, whole);
  member("historyOrderStocks", &TradeInfo::historyOrderStocks, whole);
  member("subAssetsInterstList", &TradeInfo::subAssetsInterstList, [](const auto&, const auto& list) {
    return list ? listJson(*list) : Json(nullptr);
  });
  return any ? w.take() : Json();
}

// `base` with the members the change names; today's orders named by
// "sameAs" are left empty and the key returned.
TradeInfo withMembers(const TradeInfo& base, const Json& members, std::optional<QString>& ordersAs) {
  Reader r(members, "trade info change");
  TradeInfo out;
  out.lastResponseTime = base.lastResponseTime;
  const auto member = [&](const char* key, auto field, const auto& read) {
    const Json* v = r.entry(key);
    out.*field = v ? read(*v, base.*field, key) : base.*field;
  };
  const auto map = [](const Json& v, const auto& old, const char* key) {
    if (!v.is_object()) throw std::runtime_error(std::string(key) + " is not a map");
    return std::decay_t<decltype(old)>::fromJson(v);
  };
  const auto runs = [](const Json& v, const auto& old, const char* key) { return readList(v, old, key); };
  const auto whole = [](const Json& v, const auto& old, const char* key) {
    return readWholeList<typename std::decay_t<decltype(old)>::value_type>(v, key);
  };
  member("mainAssets", &TradeInfo::mainAssets, map);
  member("secAssets", &TradeInfo::secAssets, map);
  member("positionList", &TradeInfo::positionList, runs);
  if (const Json* v = r.entry("orderList"); v && v->is_object() && v->contains(kSameAs)) {
    const Json& key = (*v)[kSameAs];
    if (!key.is_string()) throw std::runtime_error("orderList: sameAs is not a key");
    ordersAs = json::qstr(key);
  } else {
    member("orderList", &TradeInfo::orderList, runs);
  }
  member("assetRatioList", &TradeInfo::assetRatioList, whole);
  member("subAssetsList", &TradeInfo::subAssetsList, whole);
  member("historyOrders", &TradeInfo::historyOrders, runs);
  member("statementsList", &TradeInfo::statementsList, whole);
  member("rolloversList", &TradeInfo::rolloversList, whole);
  member("historyOrderStocks", &TradeInfo::historyOrderStocks, whole);
  member("subAssetsInterstList", &TradeInfo::subAssetsInterstList,
         [](const Json& v, const auto&, const char* key) -> std::optional<std::vector<AssetInterest>> {
           if (v.is_null()) return std::nullopt;
           return readWholeList<AssetInterest>(v, key);
         });
  return out;
}

}  // namespace

Json takeChanges(Entries& sent, const Entries& now) {
  Json changes = Json::object();
  auto& out = changes.get_ref<Json::object_t&>();
  // Reserved: a growing map copies its members (they move only when their
  // move cannot throw, which a key's cannot promise).
  out.reserve(sent.size() + now.size());
  for (auto it = sent.begin(); it != sent.end();) {
    if (now.contains(it->first)) {
      ++it;
      continue;
    }
    out.emplace_back(it->first.toStdString(), nullptr);
    it = sent.erase(it);
  }
  static const TradeInfo kEmpty = emptyEntry();
  // Entries of one account are neighbours in key order.
  std::vector<const Entries::value_type*> sameAccount;
  for (const auto& entry : now) {
    const auto& [key, info] = entry;
    if (!sameAccount.empty() && accountOf(sameAccount.front()->first) != accountOf(key)) sameAccount.clear();
    const auto held = sent.find(key);
    TradeInfo fresh = held == sent.end() ? kEmpty : TradeInfo();
    TradeInfo& old = held == sent.end() ? fresh : held->second;
    std::optional<QString> ordersAs;
    if (old.orderList != info.orderList) {
      for (const Entries::value_type* earlier : sameAccount) {
        if (earlier->second.orderList == info.orderList) {
          ordersAs = earlier->first;
          break;
        }
      }
    }
    sameAccount.push_back(&entry);
    Json members = memberChanges(old, info, ordersAs);
    if (held == sent.end()) {
      out.emplace_back(key.toStdString(), Json{{kNew, members.is_null() ? Json::object() : std::move(members)}});
      sent.emplace(key, std::move(fresh));
    } else if (!members.is_null()) {
      out.emplace_back(key.toStdString(), Json{{kPatch, std::move(members)}});
    }
  }
  return changes;
}

void apply(Entries& entries, const Json& changes) {
  if (!changes.is_object()) throw std::runtime_error("trade info changes: not a map");
  static const TradeInfo kEmpty = emptyEntry();
  // Everything is read before anything is stored.
  std::vector<std::pair<QString, std::optional<TradeInfo>>> read;
  std::vector<std::pair<std::size_t, QString>> ordersAs;
  read.reserve(changes.size());
  for (auto e = changes.begin(); e != changes.end(); ++e) {
    QString key = QString::fromStdString(e.key());
    const Json& change = e.value();
    if (change.is_null()) {
      if (!entries.contains(key)) throw std::runtime_error("trade info changes: removes an entry not held");
      read.emplace_back(std::move(key), std::nullopt);
      continue;
    }
    if (!change.is_object() || change.size() != 1 || !(change.contains(kNew) || change.contains(kPatch))) {
      throw std::runtime_error("trade info changes: neither new nor a patch");
    }
    const bool isNew = change.contains(kNew);
    const auto held = entries.find(key);
    if (isNew == (held != entries.end())) {
      throw std::runtime_error(isNew ? "trade info changes: a new entry already held"
                                     : "trade info changes: a patch of an entry not held");
    }
    std::optional<QString> sameAs;
    TradeInfo info = withMembers(isNew ? kEmpty : held->second, change.begin().value(), sameAs);
    if (sameAs) ordersAs.emplace_back(read.size(), std::move(*sameAs));
    read.emplace_back(std::move(key), std::move(info));
  }
  std::vector<bool> pending(read.size(), false);
  for (const auto& [index, key] : ordersAs) pending[index] = true;
  for (const auto& [index, key] : ordersAs) {
    const TradeInfo* from = nullptr;
    bool named = false;
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (read[i].first == key) {
        named = true;
        // Orders that are themselves named after another entry are no source.
        from = read[i].second && !pending[i] ? &*read[i].second : nullptr;
      }
    }
    if (!named) {
      const auto held = entries.find(key);
      from = held == entries.end() ? nullptr : &held->second;
    }
    if (from == nullptr) {
      throw std::runtime_error("trade info changes: today's orders of an entry not held");
    }
    read[index].second->orderList = from->orderList;
  }
  for (auto& [key, info] : read) {
    if (info) {
      entries.insert_or_assign(std::move(key), std::move(*info));
    } else {
      entries.erase(key);
    }
  }
}

}  // namespace qorvi::providers::trade_info_delta
