#include "app/module/utils/trade/search/stock_item.h"

#include "app/quote/grey_market/grey_market_quote_provider.h"

#include <QSet>

namespace qorvi::module::trade {

namespace {

QString stockItemText(const Json& json, const char* key, const QString& fallback) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return fallback;
  return QString::fromStdString(it->get<std::string>());
}

std::optional<QStringList> stockItemTexts(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_array()) return std::nullopt;
  QStringList out;
  for (const Json& v : *it) {
    if (!v.is_string()) return std::nullopt;
    out << QString::fromStdString(v.get<std::string>());
  }
  return out;
}

Json stockItemTextsJson(const std::optional<QStringList>& list) {
  if (!list) return nullptr;
  Json out = Json::array();
  for (const QString& s : *list) out.push_back(s.toStdString());
  return out;
}

}  // namespace

StockItem StockItem::fromJson(const Json& json) {
  if (!json.is_object()) return {QStringLiteral("--"), QStringLiteral("--"), std::nullopt, std::nullopt};
  return {stockItemText(json, "assetId", QStringLiteral("--")), stockItemText(json, "name", QStringLiteral("--")),
          stockItemTexts(json, "assetIdHighlight"), stockItemTexts(json, "nameHighlight")};
}

Json StockItem::toJson() const {
  return Json{{"assetId", assetId.toStdString()},
              {"name", name.toStdString()},
              {"assetIdHighlight", stockItemTextsJson(assetIdHighlight)},
              {"nameHighlight", stockItemTextsJson(nameHighlight)}};
}

Json tradeSearchBody(const QString& keyword) {
  return Json{{"keyword", keyword.toStdString()}, {"type", "ASSET_INFO"}, {"filter", Json::array({Json{{"trdStatus", "1"}}})}};
}

std::vector<StockItem> readTradeSearchAnswer(const Json& payload, const QStringList& greyMarketCodes) {
  std::vector<StockItem> out;
  if (!payload.is_object()) return out;
  const auto info = payload.find("assetInfo");
  if (info == payload.end() || !info->is_object()) return out;
  const auto list = info->find("assetInfoList");
  if (list == info->end() || !list->is_array()) return out;
  QSet<QString> grey;
  for (const QString& code : greyMarketCodes) grey.insert(code.toUpper());
  for (const Json& element : *list) {
    StockItem item = StockItem::fromJson(element);
    if (grey.contains(item.assetId.toUpper())) continue;
    out.push_back(std::move(item));
  }
  return out;
}

QStringList currentGreyMarketCodes() {
  QStringList codes;
  for (const quote::GreyMarketQuote& entry : quote::GreyMarketQuoteProvider::shared().states().quoteList.value()) {
    const std::optional<QString> code = entry.stockCode();
    if (code && !code->isEmpty()) codes << *code;
  }
  return codes;
}

}  // namespace qorvi::module::trade
