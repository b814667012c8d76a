#include "app/module/utils/handicap/grey/grey_book.h"

#include "app/quote/grey_market/grey_market_quote.h"

#include <cmath>
#include <string>

namespace qorvi::module::handicap::grey {

namespace {

std::optional<QString> textAt(const Json& json, const std::string& key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

// Shares and order counts are whole numbers; "2.5k" reads as 2500.
std::optional<qint64> countAt(const Json& json, const std::string& key) {
  const std::optional<double> value = quote::GreyMarketQuote::tryParse(textAt(json, key));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return qint64(std::llround(*value));
}

quote::OrderListElement levelAt(const Json& json, const char* price, const char* share, const char* qty, int n) {
  const std::string suffix = std::to_string(n);
  quote::OrderListElement level;
  level.price = quote::GreyMarketQuote::tryParse(textAt(json, price + suffix));
  if (level.price && !std::isfinite(*level.price)) level.price.reset();
  level.volume = countAt(json, share + suffix);
  level.number = countAt(json, qty + suffix);
  return level;
}

}  // namespace

GreyBook GreyBook::of(const quote::GreyMarketQuote& quote) {
  const Json json = quote.toJson();
  GreyBook book;
  const std::optional<double> offer = quote::GreyMarketQuote::tryParse(textAt(json, "offerPrice"));
  book.referencePrice = offer && std::isfinite(*offer) ? *offer : 0;
  for (int n = 1; n <= kDepth; ++n) {
    book.asks.push_back(levelAt(json, "askPrice", "askOrderShare", "askOrderQty", n));
    book.bids.push_back(levelAt(json, "bidPrice", "bidOrderShare", "bidOrderQty", n));
  }
  return book;
}

}  // namespace qorvi::module::handicap::grey
