// The search histories of the signed-in user: one for the warrant search, one
// for every other search box, each a list of keywords with how often and when
// last they were recorded. They live in the user's own box of the user cache
// (per user and environment; signed out, the signed-out box) under
// "searchWarrantHistory" and "searchHistory", one text per entry:
//   keyword=<k>&count=<n>&update=<µs since the epoch>
// with "%", "&" and "=" inside the keyword written as "%25", "%26", "%3D".
// The main window owns the box; a sub-window reads and writes through the
// main window's "main" group method "searchHistory", which performs a record
// as one read-modify-write, so two windows recording at once lose nothing.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::cache {
class UserCache;
}

namespace qorvi::module::search {

struct SearchHistoryEntry {
  QString keyword;
  qint64 count = 0;
  qint64 update = 0;  // µs since the epoch
  friend bool operator==(const SearchHistoryEntry&, const SearchHistoryEntry&) = default;
};

// Keyword → entry, in the order the keywords were first recorded.
class SearchHistory final {
public:
  [[nodiscard]] const QList<SearchHistoryEntry>& entries() const { return _entries; }
  [[nodiscard]] bool isEmpty() const { return _entries.isEmpty(); }
  [[nodiscard]] qsizetype size() const { return _entries.size(); }
  [[nodiscard]] const SearchHistoryEntry* find(const QString& keyword) const;
  // Replaces the entry of the same keyword in place, else appends.
  void put(SearchHistoryEntry entry);
  // One more use of `keyword` at `nowUs`; beyond kMaxStored entries the least
  // recently updated one is dropped.
  void record(const QString& keyword, qint64 nowUs);
  // Newest first by "update"; a copy, the stored order stays.
  [[nodiscard]] QList<SearchHistoryEntry> newestFirst() const;

  [[nodiscard]] QStringList toStored() const;
  // Texts without a keyword piece, or whose count or time is not a decimal
  // integer, are skipped; a later text of one keyword replaces the earlier.
  [[nodiscard]] static SearchHistory fromStored(const QStringList& texts);
  [[nodiscard]] static QString encode(const SearchHistoryEntry& entry);
  [[nodiscard]] static std::optional<SearchHistoryEntry> decode(const QString& text);

  friend bool operator==(const SearchHistory&, const SearchHistory&) = default;

  static constexpr qsizetype kMaxStored = 100;
  static constexpr qsizetype kMaxShown = 40;

private:
  QList<SearchHistoryEntry> _entries;
};

class SearchHistoryShared final {
public:
  SearchHistoryShared() = delete;

  inline static const QString kHistoryKey = QStringLiteral("searchHistory");
  inline static const QString kWarrantHistoryKey = QStringLiteral("searchWarrantHistory");
  // The "main" group method of the sub-windows.
  inline static const QString kMethod = QStringLiteral("searchHistory");

  [[nodiscard]] static QString keyOf(bool isWarrant) { return isWarrant ? kWarrantHistoryKey : kHistoryKey; }

  [[nodiscard]] static QCoro::Task<SearchHistory> getHistory(bool isWarrant);
  // Replaces the stored list.
  [[nodiscard]] static QCoro::Task<void> setHistory(bool isWarrant, SearchHistory history);
  [[nodiscard]] static QCoro::Task<void> clearHistory(bool isWarrant);
  // One more use of `keyword`, read, changed and written at once in the main
  // window; answers the history as stored.
  [[nodiscard]] static QCoro::Task<SearchHistory> record(bool isWarrant, QString keyword);

  // Main window: answers "searchHistory" {"op": "get" | "record" | "clear",
  // "isWarrant", "keyword"} from `cache` (the engine's user cache by default).
  static void registerInMainWindow();
  static void registerInMainWindow(cache::UserCache& cache);
  // The box tests and the main window use; null: the engine's user cache.
  static void setCacheForTesting(cache::UserCache* cache);

  // The main window's side, synchronous over the bound box.
  [[nodiscard]] static SearchHistory load(cache::UserCache& cache, bool isWarrant);
  static void store(cache::UserCache& cache, bool isWarrant, const SearchHistory& history);
  // Clearing removes the key.
  static void remove(cache::UserCache& cache, bool isWarrant);
  [[nodiscard]] static SearchHistory recordIn(cache::UserCache& cache, bool isWarrant, const QString& keyword);
  [[nodiscard]] static Json answer(cache::UserCache& cache, const Json& request);
};

}  // namespace qorvi::module::search
