// What linked cards tell each other: the security a card now shows, or a
// price clicked in an order book.
#pragma once

#include "utils/enum_support.h"

#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace qorvi::ccview {

// Text form "CCLinkEventType.symbol".
QORVI_ENUM(CCLinkEventType, symbol, stockPrice);

[[nodiscard]] QString toString(CCLinkEventType type);

class CCLinkEvent {
public:
  virtual ~CCLinkEvent() = default;
  [[nodiscard]] virtual CCLinkEventType type() const { return CCLinkEventType::symbol; }

protected:
  CCLinkEvent() = default;
  CCLinkEvent(const CCLinkEvent&) = default;
  CCLinkEvent& operator=(const CCLinkEvent&) = default;
};

class CCLinkSymbolEvent final : public CCLinkEvent {
public:
  explicit CCLinkSymbolEvent(QString symbol) : symbol(std::move(symbol)) {}
  QString symbol;
};

// A clicked price and the security of the book it was clicked in (in memory
// only), so a receiver can refuse a price meant for another security.
class CCLinkStockPriceEvent final : public CCLinkEvent {
public:
  CCLinkStockPriceEvent(double price, QString symbol) : price(price), symbol(std::move(symbol)) {}
  [[nodiscard]] CCLinkEventType type() const override { return CCLinkEventType::stockPrice; }
  double price;
  QString symbol;
};

// The kinds a card publishes or listens to, in order, without allocating.
class CCLinkTypes final {
public:
  CCLinkTypes() = default;
  CCLinkTypes(std::initializer_list<CCLinkEventType> types) {
    for (CCLinkEventType t : types) {
      if (_count < _types.size() && !contains(t)) _types[_count++] = t;
    }
  }

  [[nodiscard]] bool contains(CCLinkEventType type) const {
    for (std::size_t i = 0; i < _count; ++i) {
      if (_types[i] == type) return true;
    }
    return false;
  }
  [[nodiscard]] bool empty() const { return _count == 0; }
  [[nodiscard]] std::size_t size() const { return _count; }
  [[nodiscard]] const CCLinkEventType* begin() const { return _types.data(); }
  [[nodiscard]] const CCLinkEventType* end() const { return _types.data() + _count; }

private:
  std::array<CCLinkEventType, 2> _types{};
  std::size_t _count = 0;
};

}  // namespace qorvi::ccview
