#include "app/providers/trade_models/stock_select_model.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

namespace {

std::optional<QString> textAt(const Json& json, const char* key) {
  if (!json.is_object()) return std::nullopt;
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return json::qstr(*it);
}

}  // namespace

StockSelectModel StockSelectModel::fromJson(const Json& json) {
  return {textAt(json, "stockCode"), textAt(json, "stockName")};
}

size_t qHash(const StockSelectModel& model, size_t seed) noexcept {
  // A null part hashes apart from an empty text.
  const auto part = [](const std::optional<QString>& text, size_t s) {
    return text ? ::qHash(*text, s) : ::qHash(quint8(0xA5), s);
  };
  return qHashMulti(seed, part(model.stockCode, 1), part(model.stockName, 2));
}

Json StockSelectModel::toJson() const {
  Writer w(2);
  w.put("stockCode", orNull(stockCode));
  w.put("stockName", orNull(stockName));
  return w.take();
}

}  // namespace qorvi::providers
