// A small, stable universe of securities across Hong Kong, Shanghai, Shenzhen
// and the US, with prices and daily history drawn from a seed. The same seed
// gives the same numbers on every machine and for any window of dates asked.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::sim {

class MarketBook;

enum class Exchange { hk, sh, sz, us };
// Warrants cover CBBCs and inline warrants; plates are industry and concept
// indexes.
enum class SecurityKind { stock, etf, index, warrant, plate };

struct Security {
  QString symbol;  // code + "." + market, e.g. "00700.hk"
  QString code;
  Exchange exchange = Exchange::hk;
  SecurityKind kind = SecurityKind::stock;
  QString nameSc;  // simplified Chinese
  QString nameTc;  // traditional Chinese
  QString nameEn;
  QString currency;  // "HKD", "CNY", "USD"; empty for indexes
  int lotSize = 100;
  int decimals = 2;         // price digits
  qint64 basePrice = 0;     // thousandths
  qint64 baseVolume = 0;    // shares (points for indexes) per day
};

// Prices are whole thousandths of the currency unit.
struct DailyBar {
  QDate date;
  qint64 open = 0;
  qint64 high = 0;
  qint64 low = 0;
  qint64 close = 0;
  qint64 volume = 0;
  qint64 turnover = 0;  // whole currency units
};

// The hand-written securities come first, then those of the seed's market
// book (market_book.h).
class Universe final {
public:
  explicit Universe(quint64 seed);
  ~Universe();
  Universe(const Universe&) = delete;
  Universe& operator=(const Universe&) = delete;

  [[nodiscard]] quint64 seed() const { return _seed; }
  [[nodiscard]] const QList<Security>& securities() const { return _securities; }
  [[nodiscard]] QList<Security> securities(Exchange exchange) const;
  // Symbols compare without regard to case.
  [[nodiscard]] std::optional<Security> find(QStringView symbol) const;
  // The same without a copy; null for an unknown symbol.
  [[nodiscard]] const Security* lookup(QStringView symbol) const;
  [[nodiscard]] const MarketBook& book() const { return *_book; }

  // Trading days are Monday to Friday; exchange holidays are not modelled.
  [[nodiscard]] static bool isTradingDay(QDate date);
  // The bar of one trading day; nullopt for an unknown symbol or a weekend.
  [[nodiscard]] std::optional<DailyBar> bar(QStringView symbol, QDate date) const;
  // The `count` trading days ending on or before `last`, oldest first.
  [[nodiscard]] QList<DailyBar> dailyHistory(QStringView symbol, QDate last, int count) const;

  // "320.400" style text with the security's digits.
  [[nodiscard]] static QString priceText(qint64 thousandths, int decimals);

private:
  // A value in [lo, hi] fixed by the seed, the security, the day and the salt.
  [[nodiscard]] qint64 draw(const Security& s, QDate date, quint64 salt, qint64 lo, qint64 hi) const;
  [[nodiscard]] qint64 closeOn(const Security& s, QDate date) const;

  quint64 _seed;
  QList<Security> _securities;
  QHash<QString, qsizetype> _at;  // lower-case symbol
  std::shared_ptr<const MarketBook> _book;
};

}  // namespace qorvi::sim
