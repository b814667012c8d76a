// The simulator's market: several thousand securities of Hong Kong, the
// mainland and the US, with the ETFs, warrants, plates and indexes the list
// pages rank and filter. Drawn once from the simulator's seed and read-only
// afterwards, so one book is shared by every simulator of a process that uses
// the same seed (MarketBook::forSeed).
//
// The book's securities join Universe::securities() after the hand-written
// ones, so the HTTP answers and the feed's pushes agree on every symbol; a
// symbol the hand-written table already holds (the index "HSI.hk", "SPY.us")
// keeps its hand-written record and the book only adds its facts (the index's
// constituents). Names come from word tables whose parts carry their pinyin,
// so every simplified name's pinyin and initials are exact.
//
//   const auto book = MarketBook::forSeed(seed);
//   book->warrants();                       // 6,000 warrants over 60 underlyings
//   book->plates(Exchange::hk, true);       // Hong Kong concept plates
//   book->constituents("HSI.HK");           // 82 symbols of the index
//   MarketBook::quote(universe, security, now);  // one snapshot on the clock
#pragma once

#include "simulator/universe.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qorvi::sim {

// What the book knows of an equity, a trust or an ETF beyond its Security.
struct BookListing {
  QString symbol;
  QString type;     // Hong Kong: "EQTY", "TRST", "ETF", "WRNT", "IDX"; else "STOCK", "ETF", "IDX"
  QString board;    // Hong Kong equities: "MAIN" or "GEM"; empty elsewhere
  bool chinaConcept = false;  // US: China-concept stock (kind "C")
  qint64 totalShares = 0;
  qint64 circulationShares = 0;
  double epsTtm = 0;     // per share, for the P/E ratios
  double epsLyr = 0;
  double bookValue = 0;  // per share, for the P/B ratio
};

// A Hong Kong or US ETF.
struct BookEtf {
  QString symbol;
  QString category;   // Hong Kong: "ET" or "LI"
  QString issuer;     // an issuer symbol of etfIssuers()
  int area = 0;       // an id of etfAreas()
  int direction = 0;  // an id of etfDirections()
  int assetClass = 0; // 1, 2, 3, 5 or 6
  double expenseRate = 0;  // percent
  double totalAsset = 0;   // currency units
  int usEtfType = 0;       // US: the USETFType code
};

// A Hong Kong derivative warrant, CBBC or inline warrant.
struct BookWarrant {
  QString symbol;
  QString type;        // "DC", "DP", "BU", "BE", "IL"
  QString underlying;  // a stock or index symbol of the book
  QString issuer;      // an issuer symbol of warrantIssuers()
  QDate maturity;
  QString status;      // "N", "S" or "W"
  double strike = 0;
  double strikeHigh = 0;  // inline warrants: the upper strike
  double callPrice = 0;   // CBBCs: the call price
  double conversionRatio = 0;
  qint64 issueSize = 0;     // units issued
  double outstandingRate = 0;  // percent of the issue held by the market
  double impliedVolatility = 0;  // percent; 0 for CBBCs and inline warrants
  qsizetype securityAt = -1;     // its record in MarketBook::securities()
};

// An industry or concept plate.
struct BookPlate {
  QString symbol;  // ".hk", ".sh", ".us"; three Hong Kong industries use bare codes
  QString nameSc;
  QString nameTc;
  QString nameEn;
  Exchange market = Exchange::hk;
  bool isConcept = false;
  QStringList constituents;
};

// An option of the list filters: issuers by symbol, areas and directions by id.
struct BookOption {
  QString symbol;
  int id = 0;
  QString name;
};

// One security's quote at a moment: the day's bar of the universe walked to
// the clock's time of day.
struct BookQuote {
  double last = 0, preClose = 0, open = 0, high = 0, low = 0;
  qint64 volume = 0;
  double amount = 0, change = 0, changeRate = 0, amplitude = 0, turnoverRate = 0;
  double totalMarketValue = 0, circulationMarketValue = 0;
  double perTtm = 0, perLyr = 0, pbr = 0, volumeRate = 0, bidAskRate = 0;
  double min5ChangeRate = 0, yearChangeRate = 0, week52High = 0, week52Low = 0, avgPrice = 0;
  qint64 totalShares = 0, circulationShares = 0;
  QDateTime time;  // in the market's zone
};

// Where a market's day stands at a moment: its trading day on or before the
// moment, the part of the session gone by (1 once it closed) and the minute.
struct BookMoment {
  QDate day;
  double part = 1;
  qint64 minute = 0;
  QDateTime local;
};

class MarketBook final {
public:
  // The book of `seed` around the universe's hand-written securities, drawn
  // on first use and shared afterwards. Maturities count from `hkToday` (the
  // Hong Kong date the book was first drawn on).
  // `listingSize` > 0 adds further stocks until the hand-written and the book's
  // securities together number that many.
  [[nodiscard]] static std::shared_ptr<const MarketBook> forSeed(quint64 seed, const QList<Security>& handWritten,
                                                                 int listingSize = 0);
  MarketBook(quint64 seed, QDate hkToday, const QList<Security>& handWritten, int listingSize = 0);

  // Every security the book adds, in a fixed order; none of the hand-written.
  [[nodiscard]] const QList<Security>& securities() const { return _securities; }
  [[nodiscard]] const BookListing* listing(QStringView symbol) const;
  [[nodiscard]] const QList<BookEtf>& etfs() const { return _etfs; }
  [[nodiscard]] const BookEtf* etf(QStringView symbol) const;
  [[nodiscard]] const QList<BookWarrant>& warrants() const { return _warrants; }
  [[nodiscard]] const BookWarrant* warrant(QStringView symbol) const;
  [[nodiscard]] const QList<BookPlate>& plates() const { return _plates; }
  [[nodiscard]] QList<const BookPlate*> plates(Exchange market, bool isConcept) const;
  [[nodiscard]] const BookPlate* plate(QStringView symbol) const;
  // An index's or a plate's constituents; empty for anything else.
  [[nodiscard]] QStringList constituents(QStringView symbol) const;
  // The 60 symbols warrants are written on.
  [[nodiscard]] const QStringList& warrantUnderlyings() const { return _underlyings; }

  [[nodiscard]] const QList<BookOption>& etfIssuers() const { return _etfIssuers; }
  [[nodiscard]] const QList<BookOption>& etfAreas() const { return _etfAreas; }
  [[nodiscard]] const QList<BookOption>& etfDirections() const { return _etfDirections; }
  [[nodiscard]] const QList<BookOption>& warrantIssuers() const { return _warrantIssuers; }

  // The pinyin of a simplified name the book made ("腾飞科技" → "teng fei ke ji"),
  // empty for a name it did not make.
  [[nodiscard]] QString pinyinOf(const QString& nameSc) const { return _pinyin.value(nameSc); }

  // The quote of `security` at `now` (its market's trading day on or before it).
  [[nodiscard]] static BookMoment momentOf(Exchange market, const QDateTime& now);
  [[nodiscard]] static BookQuote quote(const Universe& universe, const Security& security, const BookMoment& moment);
  [[nodiscard]] static BookQuote quote(const Universe& universe, const Security& security, const QDateTime& now) {
    return quote(universe, security, momentOf(security.exchange, now));
  }

  // A name the book made: simplified, traditional, pinyin, English.
  struct Name {
    QString sc, tc, pinyin, en;
  };

private:
  void add(const Security& security, BookListing listing);
  [[nodiscard]] bool isTaken(const QString& symbol) const;
  void addName(const Name& name);
  [[nodiscard]] const Security* findOwn(const QString& symbol) const;
  [[nodiscard]] double underlyingPrice(const QString& symbol) const;
  void drawHongKong();
  void drawMainland();
  void drawUs();
  void drawPlates();
  void drawTopUp(int listingSize);
  void index();

  quint64 _seed;
  QDate _hkToday;
  QList<Security> _handWritten;
  QSet<QString> _taken;  // lower-case symbols
  QList<Security> _securities;
  QList<BookListing> _listings;
  QList<BookEtf> _etfs;
  QList<BookWarrant> _warrants;
  QList<BookPlate> _plates;
  QHash<QString, QStringList> _indexConstituents;  // lower-case symbol
  QStringList _underlyings;
  QList<BookOption> _etfIssuers, _etfAreas, _etfDirections, _warrantIssuers;
  QHash<QString, QString> _pinyin;
  QHash<QString, int> _listingAt, _etfAt, _warrantAt, _plateAt;  // lower-case symbol
};

}  // namespace qorvi::sim
