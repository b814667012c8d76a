// The broker's security search as the simulator keeps it, over the one
// security listing (Universe::securities(): the hand-written securities and
// the market book) and the fund listing beside it (fund_listing.h):
//   api  /search/market/v2  POST {"keyword", "type", "count", "filter":
//        [{"targetAssetFlag"}]} -> {"assetInfo": {"assetInfoList", "cursor",
//        "favoriteAssetList"}, "fundCompany": [...], "fundInfo": {...}}
// The keyword is trimmed, folded to half width and lower case; it matches a
// code (prefix, also without leading zeros: "700" finds 00700.hk), a symbol,
// pinyin initials (prefix) and a name in any of the three languages
// (substring). Order: score (exact code 100, code prefix 90, initials prefix
// 80, name prefix 70, name substring 60), then Hong Kong, US, Shanghai,
// Shenzhen, then code. "name" is in the language of the "Language" header.
// "type" "ALL" answers securities, funds and fund companies, "ASSET_INFO"
// (or the list ["assetInfo"]) securities only, "FUND_INFO" funds and fund
// companies; two listings of the National Equities Exchange (".nq") are
// found but never quoted; a "trdStatus" filter is taken as given; "targetAssetFlag"
// "1" keeps warrants only; "count" caps each list.
// Scripting: a reply delay or a failure per keyword (delayKeyword,
// failKeyword); favourites through setFavorites (the caller's watchlist).
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace qorvi::sim {

class Universe;
class FundListing;
class UserBook;
class WatchlistBook;

inline constexpr char kSearchPath[] = "/search/market/v2";

class SearchBook final {
public:
  SearchBook(const Universe& universe, const FundListing& funds);
  ~SearchBook();
  SearchBook(const SearchBook&) = delete;
  SearchBook& operator=(const SearchBook&) = delete;

  struct Query {
    QString keyword;
    QString type = QStringLiteral("ALL");
    int count = 20;
    bool warrantsOnly = false;
    QString language = QStringLiteral("zh_cn");  // "zh_cn", "zh_hk", "en_us"
    QStringList favorites;                        // the caller's watchlist symbols
  };
  // The result payload of one search.
  [[nodiscard]] Json search(const Query& query) const;
  [[nodiscard]] HttpReply answer(const RecordedRequest& request) const;

  // The caller's watchlist symbols for favoriteAssetList (none unset).
  void setFavorites(std::function<QStringList(const RecordedRequest&)> favorites) { _favorites = std::move(favorites); }
  // Answers for this keyword (as sent, trimmed) come `ms` late.
  void delayKeyword(const QString& keyword, int ms) { _delays.insert(keyword.trimmed(), ms); }
  // Answers for this keyword fail with the envelope code and message.
  void failKeyword(const QString& keyword, const QString& code, const QString& msg) {
    _failures.insert(keyword.trimmed(), {code, msg});
  }
  void clearScripts() {
    _delays.clear();
    _failures.clear();
  }

  // Folds full-width forms to half width and lower-cases.
  [[nodiscard]] static QString fold(const QString& text);
  [[nodiscard]] qsizetype size() const;

  struct Entry;

private:
  std::vector<Entry> _securities;
  std::vector<Entry> _funds;
  // Per entry, which characters and character pairs its searched fields
  // hold (a cheap first test).
  std::vector<std::array<quint64, 4>> _securityChars;
  std::vector<std::array<quint64, 4>> _fundChars;
  struct Company;
  std::vector<Company> _companies;
  QHash<QString, qsizetype> _byCode;  // folded code and code without leading zeros -> first of the entries
  std::function<QStringList(const RecordedRequest&)> _favorites;
  QHash<QString, int> _delays;
  QHash<QString, QPair<QString, QString>> _failures;
};

// The caller's watchlist (found by its user session) answers favoriteAssetList.
void useWatchlistForSearch(SearchBook& search, UserBook& users, WatchlistBook& watchlist);

}  // namespace qorvi::sim
