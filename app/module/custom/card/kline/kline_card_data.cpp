#include "app/module/custom/card/kline/kline_card_data.h"

#include "app/module/custom/card/card_info_support.h"
#include "app_core/log/qorv_log.h"
#include "ccview/cc_convert.h"

namespace qorvi::module::custom {

namespace {

const KlineCardData::Settings& defaultSettings() {
  static const KlineCardData::Settings settings = std::make_shared<const profile::KLineSettingModel>();
  return settings;
}

// The stored settings: nothing to read (absent, null, empty text), or the
// reading of the text (an object from another writer is read as well).
std::optional<Expected<profile::KLineSettingModel, QString>> readSettings(const Json& json) {
  const auto it = json.is_object() ? json.find("settings") : json.end();
  if (!json.is_object() || it == json.end() || it->is_null()) return std::nullopt;
  if (it->is_object()) return profile::KLineSettingModel::fromJson(*it);
  const QString text = ccview::convert::asString(json, "settings");
  if (text.isEmpty()) return std::nullopt;
  return profile::KLineSettingModel::fromJsonText(text);
}

}  // namespace

KlineCardData::KlineCardData() : KlineCardData(defaultCardSymbol(), defaultCardSymbolName()) {}

KlineCardData::KlineCardData(QString symbol, QString name, Settings settings)
    : symbol(std::move(symbol)), name(std::move(name)), settings(settings ? std::move(settings) : defaultSettings()) {}

std::unique_ptr<KlineCardData> KlineCardData::fromJson(const Json& json) {
  QString symbol = ccview::convert::asString(json, "symbol");
  QString name = ccview::convert::asString(json, "name");
  if (symbol.isEmpty()) {
    symbol = defaultCardSymbol();
    name = defaultCardSymbolName();
  }
  Settings settings;
  if (auto read = readSettings(json)) {
    if (read->ok()) {
      settings = std::make_shared<const profile::KLineSettingModel>(std::move(read->value()));
    } else {
      app_core::QORVLog::warning(QStringLiteral("KlineCardData: default chart settings for %1: %2").arg(symbol, read->error()));
    }
  }
  return std::make_unique<KlineCardData>(std::move(symbol), std::move(name), std::move(settings));
}

std::optional<QString> KlineCardData::settingsError(const Json& json) {
  const auto read = readSettings(json);
  if (!read || read->ok()) return std::nullopt;
  return read->error();
}

std::unique_ptr<ccview::CCCardData> KlineCardData::copy() const {
  return std::make_unique<KlineCardData>(symbol, name, settings);
}

Json KlineCardData::toJson() const {
  Json json = Json::object();
  json["symbol"] = json::str(symbol);
  json["name"] = json::str(name);
  json["settings"] = json::dump(settings->toJson());
  return json;
}

bool KlineCardData::equals(const ccview::CCCardData& other) const {
  const auto* kline = dynamic_cast<const KlineCardData*>(&other);
  return kline && kline->symbol == symbol && (kline->settings == settings || *kline->settings == *settings);
}

std::size_t KlineCardData::hash() const { return qHash(symbol) ^ qHash(*settings); }

}  // namespace qorvi::module::custom
