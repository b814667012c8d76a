// The simulated broker's IPO book: the Hong Kong offers open for
// subscription, each account's applications and the money they hold, on the
// simulator's clock (clock::defaultClock(), Hong Kong time).
//
// The offers are laid out around the book's anchor date (the Hong Kong date
// it was made on, or the one given), so a fake clock moving past a deadline
// or an allotment date moves the applications with it:
//   - "02476" 祥云科技: HKD 3.10-3.50, final 3.30, lot 1,000, margin 90 %
//     (10 times, 3.80 %), fees 50.0 cash / 100.0 margin; open from two days
//     before the anchor, margin deadline the day after at 12:00, cash
//     deadline two days after at 12:00; payment on the cash deadline,
//     allotment seven days later, listing the day after that;
//   - "09860" 明川医疗-B: fixed price 18.60, lot 500, cash only;
//   - "01519" 途安物流: closed the day before the anchor, allotment three
//     days after it.
// An application is "Pending" (cancellable) until its way's deadline,
// "Opening" from then until the allotment date, then "Allotted" or
// "UnAllotted" by a draw fixed by the seed and the order number; settling
// releases the held cash and takes the cost of the allotted shares from the
// trade book's HKD cash. From the listing day's open (09:30) the allotted
// shares are a holding of the account, at the offer price.
//
// The HTTP side is ipo_routes.h; this file knows nothing of requests.
#pragma once

#include "json/json.h"
#include "simulator/trade_book.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace qorvi::sim {

// The pool split of the share table: at or above it a quantity is group B.
inline constexpr qint64 kIpoGroupBCents = 500'000'000;
// Brokerage 1 %, SFC levy 0.0027 %, AFRC levy 0.00015 %, trading fee
// 0.00565 %: the amount of a quantity is its value times this, in millionths.
inline constexpr qint64 kIpoFeeFactorMillionths = 1'010'085;

struct IpoOffer {
  QString code;  // "02476"
  QString nameSc;
  QString nameTc;
  QString nameEn;
  qint64 lowCents = 0;
  qint64 highCents = 0;
  qint64 finalCents = 0;  // the offer price fixed on the pricing date
  int lotSize = 0;
  // Financed share in percent; none: cash subscriptions only.
  std::optional<double> finPercent;
  int marginTimes = 0;
  double interestRate = 0;  // annual, percent
  double feeCash = 0;
  double feeFinance = 0;
  QDateTime opens;           // Hong Kong time
  QDateTime cashDeadline;    // also the closing time shown
  QDateTime marginDeadline;  // equal to the cash one without margin
  QDate pricingDate;
  QDate paymentDate;
  QDate allotDate;
  QDate refundDate;
  QDate tradeDate;
};

// An offer as written down: prices in cents, days counted from the anchor
// (payment falls on the cash deadline, the refund on the allotment).
struct IpoOfferSeed {
  const char* code;
  const char* sc;
  const char* tc;
  const char* en;
  qint64 low, high, final;
  int lot;
  double finPercent;  // 0: cash only
  int marginTimes;
  double rate;
  double feeCash, feeFinance;
  int opens, marginDeadline, cashDeadline, pricing, allot, trade;

  [[nodiscard]] IpoOffer offer(QDate anchor) const;
};

// One row of the share table.
struct IpoShareRow {
  int hands = 0;
  qint64 shares = 0;
  qint64 valueCents = 0;   // shares times the top price
  qint64 amountCents = 0;  // the value with the fee factor, rounded to the cent
  qint64 finCents = 0;     // the financed part of a margin application
  bool effect = true;
  [[nodiscard]] qint64 cashCents() const { return amountCents - finCents; }
};

struct IpoApplication {
  QString accountNo;
  QString orderNumber;
  QString code;
  bool margin = false;
  qint64 shares = 0;
  qint64 amountCents = 0;     // payable amount
  qint64 finCents = 0;        // financed
  qint64 feeCents = 0;
  qint64 interestCents = 0;   // financing interest to the allotment
  double finPercent = 0;
  QDateTime appliedAt;        // Hong Kong time
  // "Pending", "Opening", "Cancelled", "Allotted", "UnAllotted", or a
  // seeded status the book leaves alone ("REJECT", "reject").
  QString status = QStringLiteral("Pending");
  qint64 allottedShares = 0;
  qint64 refundCents = 0;
  QString remark;
  bool settled = false;       // held cash released or spent
  bool listed = false;        // the allotted shares are held in the trade book
  // Seeded: kept as it is, never moved by the clock.
  bool fixed = false;
};

class IpoBook final {
public:
  // The rows of every share table: 1-10, 15 ... 50, 60 ... 100, 150 ... 500,
  // 600 ... 1,000, 1,500 ... 3,000 lots.
  static const QList<int>& tableHands();

  // `anchor` invalid: the Hong Kong date on the simulator's clock.
  // Settles on the clock whenever the trade book's assets are read, until it goes.
  explicit IpoBook(TradeBook& trade, QDate anchor = {}, quint64 seed = 20240607);
  ~IpoBook();
  IpoBook(const IpoBook&) = delete;
  IpoBook& operator=(const IpoBook&) = delete;

  [[nodiscard]] QDate anchor() const { return _anchor; }
  [[nodiscard]] const QList<IpoOffer>& offers() const { return _offers; }
  // By code, with or without a market suffix, any case.
  [[nodiscard]] const IpoOffer* offer(const QString& code) const;
  // Hong Kong time on the simulator's clock.
  [[nodiscard]] static QDateTime now();

  // Open for the way at `at`: from its opening to its deadline.
  [[nodiscard]] static bool isOpen(const IpoOffer& o, bool margin, const QDateTime& at);
  [[nodiscard]] static QList<IpoShareRow> shareRows(const IpoOffer& o);

  // What an account may still spend on applications beyond its HKD cash.
  // Default 1,000,000.
  void setIpoCredit(const QString& accountNo, double amount) { _credit.insert(accountNo, amount); }
  // Cash minus what its live applications hold.
  [[nodiscard]] qint64 availableCents(const QString& accountNo) const;
  [[nodiscard]] qint64 purchasingPowerCents(const QString& accountNo) const;
  [[nodiscard]] qint64 heldCents(const QString& accountNo) const;

  // Moves every application on to the status the clock gives it.
  void settle(const QDateTime& at);

  // The account's applications, newest first.
  [[nodiscard]] QList<const IpoApplication*> applications(const QString& accountNo) const;
  [[nodiscard]] IpoApplication* application(const QString& accountNo, const QString& orderNumber);
  // The account's live (not cancelled, not refused) application of the offer.
  [[nodiscard]] const IpoApplication* liveApplication(const QString& accountNo, const QString& code) const;
  // Adds an application as given (seeding); its order number when empty is
  // the book's next one.
  IpoApplication& add(IpoApplication application);
  [[nodiscard]] QString nextOrderNumber(const QDateTime& at);

  // What became of an application or a cancellation: a body the broker
  // cannot take (an envelope failure with `code` and `msg`), a refusal in
  // the answer ("N" with the three messages), or accepted.
  struct Outcome {
    enum class Kind { invalid, refused, accepted };
    Kind kind = Kind::accepted;
    QString code;
    QString msg;
    QString messageCn;
    QString messageTw;
    QString messageEn;
    QString orderNumber;
    [[nodiscard]] Json output() const;
  };
  // The eight keys of a new application, in order, of their kinds; an open
  // offer, an allowed row for the way, margin only where offered, the
  // principal within the purchasing power, one live application per offer.
  Outcome submit(const QString& accountNo, const Json& body, const QDateTime& at);
  // The ten keys of a cancellation, in order; the account's own Pending
  // application before its deadline.
  Outcome cancel(const QString& accountNo, const Json& body, const QDateTime& at);

  // JSON as the broker answers it.
  [[nodiscard]] Json availableItem(const IpoOffer& o, const QString& accountNo, const QDateTime& at) const;
  [[nodiscard]] Json ipoDetail(const IpoOffer& o, const QString& symbol) const;
  [[nodiscard]] Json applyDetail(const IpoOffer& o, const QString& accountNo) const;
  [[nodiscard]] Json recordItem(const IpoApplication& a) const;
  [[nodiscard]] Json orderDetail(const IpoApplication& a) const;

  // Interest of a financed amount from payment to allotment, to the cent.
  [[nodiscard]] static qint64 interestCents(const IpoOffer& o, qint64 finCents);

private:
  TradeBook& _trade;
  QDate _anchor;
  quint64 _seed;
  QList<IpoOffer> _offers;
  QList<IpoApplication> _applications;
  QHash<QString, double> _credit;
  int _nextOrder = 0;
};

// The demo accounts' applications as `make run` shows them: "80000001" has
// applied for the closed "01519" and holds past allotted, cancelled and
// refused ("REJECT", "reject") applications.
void seedDemoIpo(IpoBook& book, const QString& accountNo);

}  // namespace qorvi::sim
