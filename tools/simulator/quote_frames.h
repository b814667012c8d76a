// Builders of the market sockets' binary pushes, one per message and market
// layout, so a feed or a benchmark writes a frame in one line:
//
//   frames::hk::snap({{"symbol", "00700.HK"}, {"last", 320.2}, {"volume", 1200}})
//
// Fields are named as the messages name them. A top-level frame gets its push
// code in `protocol` unless the fields give one. A name the message does not
// have, a value of the wrong kind or out of the field's range throws
// std::invalid_argument: a mistyped feed should fail loudly, not send a frame
// the client would read differently.
#pragma once

#include <QByteArray>
#include <QString>

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

namespace qorvi::sim::frames {

struct Field;
using Fields = std::vector<Field>;

class Value final {
public:
  enum class Kind { integer, unsignedInteger, real, text, message, list };

  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T v) {  // NOLINT(google-explicit-constructor): written as literals
    if constexpr (std::is_signed_v<T>) {
      _kind = Kind::integer;
      _int = v;
    } else {
      _kind = Kind::unsignedInteger;
      _uint = v;
    }
  }
  Value(double v) : _kind(Kind::real), _real(v) {}          // NOLINT
  Value(const char* v) : _kind(Kind::text), _text(v) {}     // NOLINT
  Value(std::string v) : _kind(Kind::text), _text(std::move(v)) {}  // NOLINT
  Value(const QString& v) : _kind(Kind::text), _text(v.toStdString()) {}  // NOLINT

  // A nested message (an order-broker side), or a list of them (book levels).
  [[nodiscard]] static Value message(Fields fields);
  [[nodiscard]] static Value list(std::vector<Fields> entries);

  [[nodiscard]] Kind kind() const { return _kind; }
  [[nodiscard]] std::int64_t integer() const { return _int; }
  [[nodiscard]] std::uint64_t unsignedInteger() const { return _uint; }
  [[nodiscard]] double real() const { return _real; }
  [[nodiscard]] const std::string& text() const { return _text; }
  [[nodiscard]] const std::vector<Fields>& entries() const { return _entries; }

private:
  Value() = default;

  Kind _kind = Kind::integer;
  std::int64_t _int = 0;
  std::uint64_t _uint = 0;
  double _real = 0;
  std::string _text;
  std::vector<Fields> _entries;  // one for a message, any number for a list
};

struct Field {
  std::string name;
  Value value;
};

// Messages every socket shares. `baseMsg` has no code of its own.
namespace common {
QByteArray baseMsg(const Fields& fields);
QByteArray response(const Fields& fields);
QByteArray capitalFlow(const Fields& fields);
QByteArray tradeStatisticsList(const Fields& fields);
}  // namespace common

namespace hk {
QByteArray snap(const Fields& fields);
QByteArray extendSnap(const Fields& fields);
QByteArray indexQuote(const Fields& fields);
QByteArray warrantQuote(const Fields& fields);
QByteArray trade(const Fields& fields);
QByteArray orderStr(const Fields& fields);
QByteArray trend(const Fields& fields);
QByteArray kline(const Fields& fields);
QByteArray stockStatus(const Fields& fields);
QByteArray orderBrokerStr(const Fields& fields);
QByteArray brokerRankingList(const Fields& fields);
QByteArray tradingSessionStatusList(const Fields& fields);
QByteArray marketPremium(const Fields& fields);
QByteArray rankingList(const Fields& fields);
QByteArray industryRankList(const Fields& fields);
}  // namespace hk

// Mainland (Shanghai and Shenzhen) layouts.
namespace hs {
QByteArray snap(const Fields& fields);
QByteArray extendSnap(const Fields& fields);
QByteArray indexQuote(const Fields& fields);
QByteArray kline(const Fields& fields);
QByteArray trend(const Fields& fields);
QByteArray orderStr(const Fields& fields);
QByteArray stockStatus(const Fields& fields);
QByteArray trade(const Fields& fields);
}  // namespace hs

namespace us {
QByteArray snap(const Fields& fields);
QByteArray extendSnap(const Fields& fields);
QByteArray indexQuote(const Fields& fields);
QByteArray kline(const Fields& fields);
QByteArray stockStatus(const Fields& fields);
QByteArray trend(const Fields& fields);
QByteArray trade(const Fields& fields);
QByteArray orderStr(const Fields& fields);
QByteArray rankingList(const Fields& fields);
QByteArray industryRankList(const Fields& fields);
}  // namespace us

}  // namespace qorvi::sim::frames
