// A small, stable universe of securities across Hong Kong, Shanghai, Shenzhen
// and the US, with prices and daily history drawn from a seed. The same seed
// gives the same numbers on every machine and for any window of dates asked.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>
#include <functional>
#include <utility>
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

// One trading minute of the intraday model, labelled by its end in the
// market's own clock time (a local date-time, as the quote servers send it).
struct IntradayMinute {
  QDateTime end;
  qint64 price = 0;     // thousandths
  qint64 volume = 0;
  double amount = 0;    // cumulative, currency units
  qint64 avgPrice = 0;  // thousandths, cumulative amount over cumulative volume
  int session = 0;      // US: 0 pre-market, 1 regular, 2 after hours; elsewhere 1
};

// A bar of several minutes (five for the sparkline and `min5`), labelled by
// its end; the last one of a day in progress holds the minutes up to now.
struct IntradayBar {
  QDateTime end;
  qint64 open = 0;
  qint64 high = 0;
  qint64 low = 0;
  qint64 close = 0;
  qint64 volume = 0;
  double amount = 0;
  int session = 1;
};

// The hand-written securities come first, then those of the seed's market
// book (market_book.h).
class Universe final {
public:
  // `listingSize` > 0 tops the market book up with further stocks until the
  // whole listing holds that many securities (the search bench's 20,000);
  // 0 keeps the book's own populations.
  explicit Universe(quint64 seed, int listingSize = 0);
  ~Universe();
  Universe(const Universe&) = delete;
  Universe& operator=(const Universe&) = delete;

  [[nodiscard]] quint64 seed() const { return _seed; }
  [[nodiscard]] const QList<Security>& securities() const { return _securities; }
  // One exchange's securities (shared, not copied: feeds ask on every frame).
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

  // The trading sessions of an exchange, opening and closing clock times:
  // Hong Kong 09:30-12:00 and 13:00-16:00 (mornings only on a half day),
  // Shanghai and Shenzhen 09:30-11:30 and 13:00-15:00, US 04:00-09:30
  // pre-market, 09:30-16:00 and 16:00-20:00 after hours (regular to 13:00
  // and after hours to 17:00 on a half day).
  struct Session {
    QTime open;
    QTime close;
    int kind = 1;  // 0 pre-market, 1 regular, 2 after hours
  };
  [[nodiscard]] static QList<Session> sessions(Exchange exchange, bool halfDay);
  // The time zone of an exchange's clock.
  [[nodiscard]] static const char* zoneOf(Exchange exchange);
  // Whether `date` is a half trading day of the exchange (the simulator's
  // trading-day book; none by default).
  [[nodiscard]] bool isHalfDay(Exchange exchange, QDate date) const;
  void setHalfDays(std::function<bool(Exchange, QDate)> halfDay) { _halfDay = std::move(halfDay); }
  // The market's trading state at `nowUtc` on its own clock, as the static
  // information's "marketStatus" code: 0 not open, 1 pre-market auction,
  // 2 waiting for the open, 3 trading, 4 lunch break, 5 closing auction,
  // 6 closed, 8 after hours, 9 pre-market trading. Hong Kong: auction
  // 09:00-09:20, waiting 09:20-09:30, closing auction 10 minutes after the
  // last session; Shanghai and Shenzhen: auction 09:15-09:25, waiting
  // 09:25-09:30, closing auction in the last 3 minutes; US: pre-market,
  // regular and after-hours sessions, closed outside them. Days without
  // trading are closed.
  [[nodiscard]] int marketStatus(Exchange exchange, const QDateTime& nowUtc) const;

  // One price per trading minute of `date`, drawn from the day's bar: it opens
  // at the open, closes at the close and touches the high and the low; the
  // volume follows a U-shaped profile summing to the day's volume. Empty for
  // an unknown symbol or a day without trading.
  [[nodiscard]] QList<IntradayMinute> intraday(QStringView symbol, QDate date) const;
  // The same in bars of `minutes`, per session, with the minutes begun before
  // `until` (unset: the whole day). Only the sessions of `kinds` count.
  [[nodiscard]] QList<IntradayBar> intradayBars(QStringView symbol, QDate date, int minutes,
                                                std::optional<QDateTime> until = std::nullopt,
                                                QList<int> kinds = {0, 1, 2}) const;

  // "320.400" style text with the security's digits.
  [[nodiscard]] static QString priceText(qint64 thousandths, int decimals);
  // The Hong Kong exchange's price step (spread table) at `thousandths`, in
  // thousandths: 0.001 below 0.25 up to 5.000 from 5,000.
  [[nodiscard]] static qint64 hongKongTick(double thousandths);
  // The price step of `s` at `thousandths`: the spread table for what trades
  // in Hong Kong, else one unit of the security's last digit.
  [[nodiscard]] static qint64 tickOf(const Security& s, qint64 thousandths);
  // `thousandths` on the nearest step of `s` (never below one step).
  [[nodiscard]] static qint64 onTick(const Security& s, double thousandths);

private:
  // A value in [lo, hi] fixed by the seed, the security, the day and the salt.
  [[nodiscard]] qint64 draw(const Security& s, QDate date, quint64 salt, qint64 lo, qint64 hi) const;
  [[nodiscard]] qint64 closeOn(const Security& s, QDate date) const;

  quint64 _seed;
  QList<Security> _securities;
  QHash<QString, qsizetype> _at;  // lower-case symbol
  std::array<QList<Security>, 4> _byExchange;  // by Exchange
  std::shared_ptr<const MarketBook> _book;
  std::function<bool(Exchange, QDate)> _halfDay;
};

}  // namespace qorvi::sim
