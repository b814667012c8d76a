// One subscription of an observer: one kind of push, for a list of securities
// or for a whole market, with optional parameters. The registry indexes
// observers by it, the matcher compares pushes with it and the subscribe
// handler turns it into socket requests.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/message/dispatcher.h"
#include "error_guard/traced_error.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <map>
#include <optional>
#include <variant>

namespace qorvi::quote {

// A parameter value. The matcher reads each key only in the type it expects
// ("sessionId" as a USTradePhaseType, ...) and ignores a value of another type.
using SubscriberParam = std::variant<qint64, bool, QString, TrendType, KlineType, AdjustedMode, USTradePhaseType,
                                     MarketPlateType, USStockRankType, StockSortType>;
// Ordered by key, so equality and the text form do not depend on insertion order.
using SubscriberParams = std::map<QString, SubscriberParam>;

// "TrendType.day", "20", "true", or the text itself.
[[nodiscard]] QString paramText(const SubscriberParam& value);

// A request parameter of the wrong type: the caller's bug.
class SubscriberParamTypeError final : public TracedError {
public:
  explicit SubscriberParamTypeError(const QString& key);
};

class Subscriber {
public:
  std::optional<QString> key;
  MessageReqCmd cmd = MessageReqCmd::subscribeSnapshot;
  MarketType market = MarketType::unknown;
  Sb2Type type = Sb2Type::stock;
  QStringList symbols;
  std::optional<SubscriberParams> params;

  // The value of a parameter; null when there are no params or no such key.
  [[nodiscard]] const SubscriberParam* operator[](const QString& name) const;
  // The value when it is held as T; nothing when absent or of another type.
  template <class T>
  [[nodiscard]] std::optional<T> paramAs(const QString& name) const {
    const SubscriberParam* value = (*this)[name];
    if (!value) return std::nullopt;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return std::nullopt;
  }
  // Like paramAs, but a value of another type raises SubscriberParamTypeError.
  template <class T>
  [[nodiscard]] std::optional<T> requireParam(const QString& name) const {
    const SubscriberParam* value = (*this)[name];
    if (!value) return std::nullopt;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    throw SubscriberParamTypeError(name);
  }

  // Whether the two ask for the same pushes (same market, type, cmd and key,
  // and the parameters that shape the push).
  [[nodiscard]] bool isSameMsgType(const Subscriber& other) const;

  // key-type-cmd-symbols-market-params, as the logs show it.
  [[nodiscard]] QString toString() const;

  friend bool operator==(const Subscriber&, const Subscriber&) = default;
};

[[nodiscard]] std::size_t qHash(const Subscriber& subscriber, std::size_t seed = 0);

// The push kind that answers a subscribe command; `response` for every
// unsubscribe command, a kind no push is delivered to.
[[nodiscard]] MessageRespCmd pushKindOf(MessageReqCmd cmd);

// The preset subscription of the US stock ranking.
struct StockRankSubscriber final {
  // Key "USStockRankType.conceptCn-StockSortType.desc-10", market-wide on `us`.
  [[nodiscard]] static Subscriber market();
};

}  // namespace qorvi::quote
