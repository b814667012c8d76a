#include "app/module/utils/search/search_history_shared.h"

#include "app/core/cache/user_cache.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"
#include "clock/clock.h"

#include <algorithm>

namespace qorvi::module::search {

namespace {

cache::UserCache* gTestCache = nullptr;

cache::UserCache& boxCache() { return gTestCache ? *gTestCache : cache::UserCache::current(); }

// Sub-windows never open the user's box; the main window answers for them.
bool viaMainWindow() { return !gTestCache && window::WindowManager::instance().isSubWindow(); }

bool isDecimal(const QString& text) {
  if (text.isEmpty()) return false;
  bool ok = false;
  text.toLongLong(&ok, 10);
  return ok && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u'-'; });
}

QString escaped(const QString& keyword) {
  QString out;
  out.reserve(keyword.size());
  for (QChar c : keyword) {
    if (c == u'%') out += QLatin1String("%25");
    else if (c == u'&') out += QLatin1String("%26");
    else if (c == u'=') out += QLatin1String("%3D");
    else out += c;
  }
  return out;
}

QString unescaped(const QString& text) {
  if (!text.contains(u'%')) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QStringView rest = QStringView(text).mid(i, 3);
    if (rest.compare(QLatin1String("%25"), Qt::CaseInsensitive) == 0) {
      out += u'%';
      i += 2;
    } else if (rest.compare(QLatin1String("%26"), Qt::CaseInsensitive) == 0) {
      out += u'&';
      i += 2;
    } else if (rest.compare(QLatin1String("%3D"), Qt::CaseInsensitive) == 0) {
      out += u'=';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

SearchHistory historyFromAnswer(const Json& answer) {
  QStringList texts;
  if (answer.is_array()) {
    for (const Json& t : answer) {
      if (t.is_string()) texts << json::qstr(t);
    }
  }
  return SearchHistory::fromStored(texts);
}

Json storedJson(const SearchHistory& history) {
  Json out = Json::array();
  for (const QString& t : history.toStored()) out.push_back(json::str(t));
  return out;
}

QCoro::Task<SearchHistory> askMain(QString op, bool isWarrant, QString keyword) {
  Json data = Json::object();
  data["op"] = json::str(op);
  data["isWarrant"] = isWarrant;
  data["keyword"] = json::str(keyword);
  QCoro::Task<Json> asked = window::MainWindowMethods::call(SearchHistoryShared::kMethod, std::move(data));
  const Json answer = co_await std::move(asked);
  co_return historyFromAnswer(answer);
}

}  // namespace

const SearchHistoryEntry* SearchHistory::find(const QString& keyword) const {
  const auto it = std::find_if(_entries.cbegin(), _entries.cend(), [&](const SearchHistoryEntry& e) { return e.keyword == keyword; });
  return it == _entries.cend() ? nullptr : &*it;
}

void SearchHistory::put(SearchHistoryEntry entry) {
  const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const SearchHistoryEntry& e) { return e.keyword == entry.keyword; });
  if (it != _entries.end()) *it = std::move(entry);
  else _entries << std::move(entry);
}

void SearchHistory::record(const QString& keyword, qint64 nowUs) {
  const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const SearchHistoryEntry& e) { return e.keyword == keyword; });
  if (it != _entries.end()) {
    it->count += 1;
    it->update = nowUs;
    return;
  }
  _entries << SearchHistoryEntry{keyword, 1, nowUs};
  while (_entries.size() > kMaxStored) {
    const auto oldest = std::min_element(_entries.begin(), _entries.end() - 1, [](const auto& a, const auto& b) { return a.update < b.update; });
    _entries.erase(oldest);
  }
}

QList<SearchHistoryEntry> SearchHistory::newestFirst() const {
  QList<SearchHistoryEntry> sorted = _entries;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.update > b.update; });
  return sorted;
}

QString SearchHistory::encode(const SearchHistoryEntry& entry) {
  return QStringLiteral("keyword=") + escaped(entry.keyword) + QStringLiteral("&count=") + QString::number(entry.count) +
         QStringLiteral("&update=") + QString::number(entry.update);
}

std::optional<SearchHistoryEntry> SearchHistory::decode(const QString& text) {
  std::optional<QString> keyword;
  SearchHistoryEntry entry;
  for (const QString& piece : text.split(u'&')) {
    const QStringList fields = piece.split(u'=');
    if (fields.size() < 2) continue;
    const QString& name = fields[0];
    const QString& value = fields[1];
    if (name == u"keyword") {
      keyword = unescaped(value);
    } else if (name == u"count" || name == u"update") {
      if (!isDecimal(value)) return std::nullopt;
      (name == u"count" ? entry.count : entry.update) = value.toLongLong();
    }
  }
  if (!keyword) return std::nullopt;
  entry.keyword = *keyword;
  return entry;
}

QStringList SearchHistory::toStored() const {
  QStringList out;
  out.reserve(_entries.size());
  for (const SearchHistoryEntry& e : _entries) out << encode(e);
  return out;
}

SearchHistory SearchHistory::fromStored(const QStringList& texts) {
  SearchHistory history;
  for (const QString& text : texts) {
    if (std::optional<SearchHistoryEntry> entry = decode(text)) history.put(std::move(*entry));
  }
  return history;
}

SearchHistory SearchHistoryShared::load(cache::UserCache& cache, bool isWarrant) {
  const cache::CacheResult<std::optional<QStringList>> stored = cache.getStringList(keyOf(isWarrant));
  if (!stored.ok()) {
    app_core::QORVLog::warning(QStringLiteral("[SearchHistory] ") + stored.error().toString());
    return {};
  }
  return stored->has_value() ? SearchHistory::fromStored(**stored) : SearchHistory();
}

void SearchHistoryShared::store(cache::UserCache& cache, bool isWarrant, const SearchHistory& history) {
  // The box writes synchronously; the task is done when it returns.
  QCoro::Task<cache::CacheStatus> writing = cache.setStringList(keyOf(isWarrant), history.toStored());
  (void)writing;
}

void SearchHistoryShared::remove(cache::UserCache& cache, bool isWarrant) {
  // The box writes synchronously; the task is done when it returns.
  QCoro::Task<cache::CacheStatus> removing = cache.remove(keyOf(isWarrant));
  (void)removing;
}

SearchHistory SearchHistoryShared::recordIn(cache::UserCache& cache, bool isWarrant, const QString& keyword) {
  SearchHistory history = load(cache, isWarrant);
  history.record(keyword, clock::defaultClock().msSinceEpoch() * 1000);
  store(cache, isWarrant, history);
  return history;
}

Json SearchHistoryShared::answer(cache::UserCache& cache, const Json& request) {
  const QString op = core::asString(request, "op");
  const bool isWarrant = core::asBool(request, "isWarrant");
  if (op == u"record") return storedJson(recordIn(cache, isWarrant, core::asString(request, "keyword")));
  if (op == u"clear") {
    remove(cache, isWarrant);
    return Json::array();
  }
  if (op == u"get") return storedJson(load(cache, isWarrant));
  throw std::invalid_argument("searchHistory: unknown op " + op.toStdString());
}

QCoro::Task<SearchHistory> SearchHistoryShared::getHistory(bool isWarrant) {
  if (viaMainWindow()) {
    QCoro::Task<SearchHistory> asked = askMain(QStringLiteral("get"), isWarrant, {});
    co_return co_await std::move(asked);
  }
  co_return load(boxCache(), isWarrant);
}

QCoro::Task<void> SearchHistoryShared::setHistory(bool isWarrant, SearchHistory history) {
  if (viaMainWindow()) {
    // A sub-window never replaces the whole list: another window may have
    // recorded meanwhile. Its records go through record().
    co_return;
  }
  store(boxCache(), isWarrant, history);
  co_return;
}

QCoro::Task<void> SearchHistoryShared::clearHistory(bool isWarrant) {
  if (viaMainWindow()) {
    QCoro::Task<SearchHistory> asked = askMain(QStringLiteral("clear"), isWarrant, {});
    co_await std::move(asked);
    co_return;
  }
  remove(boxCache(), isWarrant);
  co_return;
}

QCoro::Task<SearchHistory> SearchHistoryShared::record(bool isWarrant, QString keyword) {
  if (viaMainWindow()) {
    QCoro::Task<SearchHistory> asked = askMain(QStringLiteral("record"), isWarrant, keyword);
    co_return co_await std::move(asked);
  }
  co_return recordIn(boxCache(), isWarrant, keyword);
}

void SearchHistoryShared::registerInMainWindow() { registerInMainWindow(cache::UserCache::current()); }

void SearchHistoryShared::registerInMainWindow(cache::UserCache& cache) {
  window::MainWindowMethodGroup::registerMethod(kMethod, [&cache](qint64, Json data) -> QCoro::Task<Json> {
    co_return answer(cache, data);
  });
}

void SearchHistoryShared::setCacheForTesting(cache::UserCache* cache) { gTestCache = cache; }

}  // namespace qorvi::module::search
