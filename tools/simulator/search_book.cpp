#include "simulator/search_book.h"

#include "simulator/fund_listing.h"
#include "simulator/market_book.h"
#include "simulator/universe.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"
#include "simulator/market_tab_listings.h"
#include "simulator/well_known_listings.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace qorvi::sim {

struct SearchBook::Entry {
  QString assetId;  // as answered
  QString code;     // folded
  QString codeTrim;  // folded, without leading zeros
  QString symbol;    // folded
  QString initials;
  QString sc, tc, en;
  QString scFold, tcFold, enFold;
  QString market;
  int marketOrder = 0;
  int codeRank = 0;  // place in code order among its kind (the last tie-break, as an integer)
  QString secType, subSecType, status;
  bool warrant = false;
};

struct SearchBook::Company {
  QString hans, hant, us;
  QString hansFold, hantFold, usFold;
  QString initials;
};

namespace {

QString initialsOf(const QString& pinyin) {
  QString out;
  for (const QString& syllable : pinyin.split(u' ', Qt::SkipEmptyParts)) out += syllable.front().toLower();
  return out;
}

QString marketOf(Exchange e) {
  switch (e) {
    case Exchange::hk: return QStringLiteral("HK");
    case Exchange::us: return QStringLiteral("US");
    case Exchange::sh: return QStringLiteral("SH");
    case Exchange::sz: return QStringLiteral("SZ");
  }
  return QStringLiteral("HK");
}

QString trimZeros(const QString& code) {
  qsizetype i = 0;
  while (i + 1 < code.size() && code[i] == u'0') ++i;
  return code.mid(i);
}

// The fragment of `original` at the place `needle` was found in `folded`
// (folding keeps lengths).
QString fragmentOf(const QString& original, const QString& folded, const QString& needle) {
  const qsizetype at = folded.indexOf(needle);
  return at < 0 ? QString() : original.mid(at, needle.size());
}

// Which characters, and which pairs of adjacent characters, a text holds, as
// bits: a keyword can only match an entry holding every character and every
// pair it has, so most entries are passed over on one test.
using CharMask = std::array<quint64, 4>;  // two words of characters, two of pairs

void setBit(CharMask& mask, int word, quint32 hash) {
  const quint32 bit = (hash * 0x9E3779B1u) >> 25;  // 0..127
  mask[static_cast<std::size_t>(word + int(bit >> 6))] |= quint64(1) << (bit & 63);
}

bool within(const CharMask& mask, const CharMask& of) {
  return (mask[0] & ~of[0]) == 0 && (mask[1] & ~of[1]) == 0 && (mask[2] & ~of[2]) == 0 && (mask[3] & ~of[3]) == 0;
}

CharMask charMask(std::initializer_list<QStringView> texts) {
  CharMask mask{0, 0, 0, 0};
  for (QStringView text : texts) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      setBit(mask, 0, text[i].unicode());
      if (i > 0) setBit(mask, 2, (quint32(text[i - 1].unicode()) << 16) ^ text[i].unicode() ^ 0x5bd1e995u);
    }
  }
  return mask;
}

// Where a keyword matched; the highlight fragments are cut only for the
// hits answered.
enum class Where { code, initials, sc, tc, en };

struct Hit {
  const SearchBook::Entry* entry = nullptr;
  int score = 0;
  Where where = Where::code;
  qsizetype at = 0;  // of a name substring
};

const QString& nameOf(const SearchBook::Entry& e, Where where) { return where == Where::tc ? e.tc : where == Where::en ? e.en : e.sc; }

// A plain byte-for-byte prefix test (no ordering compare): the inner loop of
// every search.
bool prefixed(const QString& text, const QString& prefix) {
  return text.size() >= prefix.size() && QStringView(text.constData(), prefix.size()) == QStringView(prefix);
}

Hit match(const SearchBook::Entry& e, const QString& k) {
  Hit hit;
  hit.entry = &e;
  if (!e.code.isEmpty()) {
    if (e.code == k || e.codeTrim == k || e.symbol == k) {
      hit.score = 100;
    } else if (prefixed(e.code, k) || prefixed(e.codeTrim, k) || prefixed(e.symbol, k)) {
      hit.score = 90;
    }
    if (hit.score) return hit;
  }
  if (!e.initials.isEmpty() && prefixed(e.initials, k)) {
    hit.score = 80;
    hit.where = Where::initials;
    return hit;
  }
  const std::pair<const QString*, Where> names[] = {{&e.scFold, Where::sc}, {&e.tcFold, Where::tc}, {&e.enFold, Where::en}};
  for (const auto& [folded, where] : names) {
    if (prefixed(*folded, k)) {
      hit.score = 70;
      hit.where = where;
      return hit;
    }
  }
  for (const auto& [folded, where] : names) {
    if (const qsizetype at = folded->indexOf(k); at >= 0) {
      hit.score = 60;
      hit.where = where;
      hit.at = at;
      return hit;
    }
  }
  return hit;
}

// The matched code as shown, or the matched part of the name (folding keeps
// lengths; for initials, the characters whose initials matched).
std::pair<QString, QString> fragmentsOf(const Hit& h, const QString& k) {
  switch (h.where) {
    case Where::code: return {k.toUpper(), QString()};
    case Where::initials: return {QString(), h.entry->sc.left(k.size())};
    default: return {QString(), nameOf(*h.entry, h.where).mid(h.at, k.size())};
  }
}

int languageOf(const QString& language) {
  const QString l = language.toLower();
  if (l.startsWith(QLatin1String("en"))) return 2;
  if (l.contains(QLatin1String("hk")) || l.contains(QLatin1String("tw")) || l.contains(QLatin1String("hant"))) return 1;
  return 0;
}

}  // namespace

QString SearchBook::fold(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(static_cast<char16_t>(u - 0xFEE0));
    else if (u == 0x3000) c = QChar(u' ');
  }
  return out.toLower();
}

SearchBook::SearchBook(const Universe& universe, const FundListing& funds) {
  const MarketBook& book = universe.book();
  const auto& facts = wellKnownFacts();
  _securities.reserve(static_cast<std::size_t>(universe.securities().size()));
  for (const Security& s : universe.securities()) {
    Entry e;
    e.assetId = s.symbol;
    e.code = fold(s.code);
    e.codeTrim = trimZeros(e.code);
    e.symbol = fold(s.symbol);
    e.sc = s.nameSc;
    e.tc = s.nameTc;
    e.en = s.nameEn;
    e.scFold = fold(e.sc);
    e.tcFold = fold(e.tc);
    e.enFold = fold(e.en);
    e.market = marketOf(s.exchange);
    e.marketOrder = s.exchange == Exchange::hk ? 0 : s.exchange == Exchange::us ? 1 : s.exchange == Exchange::sh ? 2 : 3;
    e.initials = initialsOf(book.pinyinOf(s.nameSc));
    switch (s.kind) {
      case SecurityKind::stock: e.secType = QStringLiteral("1"), e.subSecType = QStringLiteral("101"); break;
      case SecurityKind::etf: e.secType = QStringLiteral("3"), e.subSecType = QStringLiteral("301"); break;
      case SecurityKind::index: e.secType = QStringLiteral("6"), e.subSecType = QStringLiteral("601"); break;
      case SecurityKind::plate: e.secType = QStringLiteral("7"), e.subSecType = QStringLiteral("701"); break;
      case SecurityKind::warrant: {
        const BookWarrant* w = book.warrant(s.symbol);
        const QString type = w ? w->type : QString();
        e.secType = type == u"BU" || type == u"BE" ? QStringLiteral("5") : type == u"IL" ? QStringLiteral("9") : QStringLiteral("4");
        e.subSecType = e.secType + QStringLiteral("01");
        e.warrant = true;
        break;
      }
    }
    if (const BookListing* l = book.listing(s.symbol); l && l->type == u"TRST") {
      e.secType = QStringLiteral("3");
      e.subSecType = QStringLiteral("306");
    }
    if (const auto it = marketTabInitials().constFind(s.symbol); it != marketTabInitials().constEnd()) e.initials = *it;
    if (const auto it = facts.constFind(s.symbol.toLower()); it != facts.constEnd()) {
      if (!it->initials.isEmpty()) e.initials = it->initials;
      if (!it->secType.isEmpty()) e.secType = it->secType;
      if (!it->subSecType.isEmpty()) e.subSecType = it->subSecType;
      e.status = it->securityStatus;
    }
    _securityChars.push_back(charMask({e.code, e.codeTrim, e.symbol, e.initials, e.scFold, e.tcFold, e.enFold}));
    _securities.push_back(std::move(e));
  }
  // National Equities Exchange listings: found by the search, never quoted
  // nor tradable (the trade screens grey them out).
  struct NeeqListing {
    const char* code;
    const char* sc;
    const char* tc;
    const char* en;
    const char* initials;
  };
  static constexpr NeeqListing kNeeq[] = {{"430047", "诺思兰德", "諾思蘭德", "NUOSILANDE", "nsld"},
                                          {"830799", "艾融软件", "艾融軟件", "AIRONG SOFTWARE", "arrj"}};
  for (const NeeqListing& n : kNeeq) {
    Entry e;
    e.assetId = QString::fromLatin1(n.code) + QStringLiteral(".nq");
    e.code = QString::fromLatin1(n.code);
    e.codeTrim = e.code;
    e.symbol = e.assetId;
    e.sc = QString::fromUtf8(n.sc);
    e.tc = QString::fromUtf8(n.tc);
    e.en = QString::fromLatin1(n.en);
    e.scFold = fold(e.sc);
    e.tcFold = fold(e.tc);
    e.enFold = fold(e.en);
    e.market = QStringLiteral("NQ");
    e.marketOrder = 4;
    e.initials = QString::fromLatin1(n.initials);
    e.secType = QStringLiteral("1");
    e.subSecType = QStringLiteral("101");
    _securityChars.push_back(charMask({e.code, e.codeTrim, e.symbol, e.initials, e.scFold, e.tcFold, e.enFold}));
    _securities.push_back(std::move(e));
  }
  for (const ListedFund& f : funds.funds()) {
    Entry e;
    e.assetId = f.assetId();
    e.code = fold(f.isin);
    e.codeTrim = e.code;
    e.symbol = fold(e.assetId);
    e.sc = f.nameSc;
    e.tc = f.nameTc;
    e.en = f.nameEn;
    e.scFold = fold(e.sc);
    e.tcFold = fold(e.tc);
    e.enFold = fold(e.en);
    e.market = QStringLiteral("FUND");
    e.marketOrder = 4;
    e.initials = f.initials;
    e.secType = QStringLiteral("3");
    e.subSecType = QStringLiteral("307");
    _fundChars.push_back(charMask({e.code, e.codeTrim, e.symbol, e.initials, e.scFold, e.tcFold, e.enFold}));
    _funds.push_back(std::move(e));
  }
  for (std::vector<Entry>* entries : {&_securities, &_funds}) {
    std::vector<Entry*> byCode;
    for (Entry& e : *entries) byCode.push_back(&e);
    std::stable_sort(byCode.begin(), byCode.end(), [](const Entry* a, const Entry* b) { return a->code < b->code; });
    for (std::size_t i = 0; i < byCode.size(); ++i) byCode[i]->codeRank = static_cast<int>(i);
  }
  for (const FundCompany& c : funds.companies()) {
    _companies.push_back(Company{c.hans, c.hant, c.us, fold(c.hans), fold(c.hant), fold(c.us), c.initials});
  }
}

SearchBook::~SearchBook() = default;

qsizetype SearchBook::size() const { return static_cast<qsizetype>(_securities.size() + _funds.size()); }

Json SearchBook::search(const Query& query) const {
  const QString k = fold(query.keyword.trimmed());
  const int language = languageOf(query.language);
  const int count = std::max(0, query.count);
  QSet<QString> favorites;
  for (const QString& f : query.favorites) favorites.insert(f.toLower());

  const CharMask keyChars = charMask({k});
  const auto listOf = [&](const std::vector<Entry>& entries, const std::vector<CharMask>& chars, bool warrantsOnly) {
    std::vector<Hit> hits;
    if (!k.isEmpty()) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!within(keyChars, chars[i])) continue;
        const Entry& e = entries[i];
        if (warrantsOnly && !e.warrant) continue;
        Hit h = match(e, k);
        if (h.score) hits.push_back(std::move(h));
      }
    }
    const auto before = [](const Hit& a, const Hit& b) {
      if (a.score != b.score) return a.score > b.score;
      if (a.entry->marketOrder != b.entry->marketOrder) return a.entry->marketOrder < b.entry->marketOrder;
      return a.entry->codeRank < b.entry->codeRank;
    };
    const auto shown = std::min<std::size_t>(hits.size(), static_cast<std::size_t>(count));
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(shown), hits.end(), before);
    hits.resize(shown);
    Json list = Json::array();
    Json favoriteList = Json::array();
    for (const Hit& h : hits) {
      const Entry& e = *h.entry;
      const QString& name = language == 2 ? e.en : language == 1 ? e.tc : e.sc;
      Json item = Json::object();
      item["assetId"] = e.assetId.toStdString();
      item["market"] = e.market.toStdString();
      item["name"] = name.toStdString();
      const auto [codeFragment, nameFragment] = fragmentsOf(h, k);
      item["nameHighlight"] = nameFragment.isEmpty() ? Json::array() : Json::array({nameFragment.toStdString()});
      item["assetIdHighlight"] = codeFragment.isEmpty() ? Json::array() : Json::array({codeFragment.toStdString()});
      item["securityStatus"] = e.status.toStdString();
      item["score"] = h.score;
      item["secType"] = e.secType.toStdString();
      item["subSecType"] = e.subSecType.toStdString();
      list.push_back(std::move(item));
      if (favorites.contains(e.assetId.toLower())) favoriteList.push_back({{"assetId", e.assetId.toStdString()}, {"status", 1}});
    }
    Json info = Json::object();
    info["assetInfoList"] = std::move(list);
    info["cursor"] = static_cast<int>(shown);
    info["favoriteAssetList"] = std::move(favoriteList);
    return info;
  };
  const Json empty = Json{{"assetInfoList", Json::array()}, {"cursor", 0}, {"favoriteAssetList", Json::array()}};

  const bool securities = query.type == u"ALL" || query.type == u"ASSET_INFO";
  const bool fundsToo = query.type == u"ALL" || query.type == u"FUND_INFO";
  Json companies = Json::array();
  if (fundsToo && !k.isEmpty() && !query.warrantsOnly) {
    for (const Company& c : _companies) {
      if (static_cast<int>(companies.size()) >= count) break;
      QString fragment;
      if (c.initials.startsWith(k)) fragment = c.hans.left(k.size());
      else if (c.hansFold.contains(k)) fragment = fragmentOf(c.hans, c.hansFold, k);
      else if (c.hantFold.contains(k)) fragment = fragmentOf(c.hant, c.hantFold, k);
      else if (c.usFold.contains(k)) fragment = fragmentOf(c.us, c.usFold, k);
      else continue;
      companies.push_back({{"fundCompanyHans", c.hans.toStdString()},
                           {"fundCompanyHant", c.hant.toStdString()},
                           {"fundCompanyUs", c.us.toStdString()},
                           {"nameHighlight", Json::array({fragment.toStdString()})}});
    }
  }
  Json out = Json::object();
  out["assetInfo"] = securities ? listOf(_securities, _securityChars, query.warrantsOnly) : empty;
  out["fundCompany"] = std::move(companies);
  out["fundInfo"] = fundsToo && !query.warrantsOnly ? listOf(_funds, _fundChars, false) : empty;
  return out;
}

HttpReply SearchBook::answer(const RecordedRequest& request) const {
  const Json body = request.json().value_or(Json::object());
  if (!body.is_object()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("body is not an object"));
  Query q;
  const auto text = [&](const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
  };
  q.keyword = text("keyword");
  q.type = text("type");
  // The trade page asks with a list: ["assetInfo"] is "ASSET_INFO".
  if (const auto it = body.find("type"); it != body.end() && it->is_array()) {
    for (const Json& t : *it) {
      if (t == "assetInfo") q.type = QStringLiteral("ASSET_INFO");
    }
    if (q.type.isEmpty()) q.type = QStringLiteral("NONE");
  }
  if (q.type.isEmpty()) q.type = QStringLiteral("ALL");
  if (const auto it = body.find("count"); it != body.end() && it->is_number_integer()) q.count = it->get<int>();
  if (const auto it = body.find("filter"); it != body.end() && it->is_array()) {
    for (const Json& f : *it) {
      if (f.is_object() && f.contains("targetAssetFlag") && f["targetAssetFlag"] == "1") q.warrantsOnly = true;
    }
  }
  const QByteArray language = request.header("Language");
  if (!language.isEmpty()) q.language = QString::fromUtf8(language);
  if (_favorites) q.favorites = _favorites(request);
  const QString keyword = q.keyword.trimmed();
  if (const auto it = _failures.constFind(keyword); it != _failures.constEnd()) {
    HttpReply reply = HttpReply::failure(it->first, it->second);
    return reply.after(_delays.value(keyword, 0));
  }
  HttpReply reply = HttpReply::success(search(q));
  return reply.after(_delays.value(keyword, 0));
}

void useWatchlistForSearch(SearchBook& search, UserBook& users, WatchlistBook& watchlist) {
  search.setFavorites([&users, &watchlist](const RecordedRequest& r) {
    QStringList symbols;
    const UserBook::BookUser* user = users.userBySession(QString::fromUtf8(r.header("User-Session")));
    if (!user) return symbols;
    for (const WatchlistBook::Group& group : watchlist.book(user->uid).groups) {
      for (const WatchlistBook::Entry& entry : group.entries) symbols << entry.assetId;
    }
    return symbols;
  });
}

}  // namespace qorvi::sim
