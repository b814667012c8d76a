#include "app/module/custom/template/custom_card_import_util.h"

#include "app/module/custom/template/custom_export_config.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_convert.h"
#include "safe_convert/text_reading.h"

#include <cmath>
#include <exception>
#include <limits>

namespace qorvi::module::custom {

namespace {

QStringList keysOf(const char* const* keys, std::size_t count) {
  QStringList out;
  for (std::size_t i = 0; i < count; ++i) out.append(QString::fromLatin1(keys[i]));
  return out;
}

std::shared_ptr<CardImportResult> unusable(bool newer) {
  if (newer) return std::make_shared<CardUnSupportResult>();
  return std::make_shared<CardDeprecatedResult>();
}

// A number as it reads (a numeric text included); nothing when absent,
// null or not a number at all.
std::optional<double> numberOf(const Json& card, const char* key) { return ccview::convert::readDouble(card, key); }

}  // namespace

std::optional<QString> CustomCardImportUtil::unusableKey(const Json& card) {
  for (const char* key : {"x", "y"}) {
    if (const auto v = numberOf(card, key); v && (!std::isfinite(*v) || std::abs(*v) > kMaxCoordinate)) {
      return QString::fromLatin1(key);
    }
  }
  // A size that is not above 0 reads as the card's minimum (marked, not unusable).
  for (const char* key : {"width", "height"}) {
    if (const auto v = numberOf(card, key); v && (!std::isfinite(*v) || *v > kMaxCoordinate)) {
      return QString::fromLatin1(key);
    }
  }
  for (const char* key : {"minWidth", "maxWidth", "minHeight", "maxHeight"}) {
    if (const auto v = numberOf(card, key); v && (!std::isfinite(*v) || *v > kMaxCoordinate)) {
      return QString::fromLatin1(key);
    }
  }
  if (const auto it = card.find("zIndex"); it != card.end() && !it->is_null()) {
    const auto v = numberOf(card, "zIndex");
    if (!v || !std::isfinite(*v) || *v > std::numeric_limits<int>::max() || *v < std::numeric_limits<int>::min()) {
      return QStringLiteral("zIndex");
    }
  }
  if (const auto it = card.find("data"); it != card.end() && !it->is_null() && !it->is_object()) {
    return QStringLiteral("data");
  }
  for (const char* key : {"id", "type"}) {
    if (ccview::convert::asString(card, key).size() > kMaxIdLength) return QString::fromLatin1(key);
  }
  return std::nullopt;
}

CardImportResultPtr CustomCardImportUtil::_importMapData(const std::optional<QStringList>& required,
                                                         const QStringList& normal, const Json& object, bool newer,
                                                         const Reader& read) {
  QStringList missing = required.value_or(QStringList{});
  QStringList extra;
  if (object.is_object()) {
    for (const auto& [key, value] : object.items()) {
      const QString name = QString::fromStdString(key);
      if (missing.removeOne(name)) continue;
      if (!normal.contains(name) && !(required && required->contains(name))) extra.append(name);
    }
  }
  if (!missing.isEmpty()) {
    auto result = unusable(newer);
    for (const QString& key : missing) result->compareRecords.push_back({key});
    return result;
  }
  std::shared_ptr<CardDataEnableResult> result = read(object);
  if (!result) {
    auto failed = unusable(newer);
    failed->compareRecords.push_back({QStringLiteral("data")});
    return failed;
  }
  for (const QString& key : extra) result->compareRecords.push_back({key});
  return result;
}

CardImportResultPtr CustomCardImportUtil::importCard(const ccview::CCCardInfo::DataBuilder& reader, int buildNumber,
                                                     const Json& card, const QStringList& dataKeys) {
  const bool newer = buildNumber > ccCurrentVersion();
  if (!card.is_object()) {
    auto result = unusable(newer);
    result->compareRecords.push_back({QStringLiteral("card")});
    return result;
  }
  static const QStringList required = keysOf(ccview::CCCardConfig::requireKeys.data(), ccview::CCCardConfig::requireKeys.size());
  static const QStringList normal = keysOf(ccview::CCCardConfig::normalKeys.data(), ccview::CCCardConfig::normalKeys.size());
  const CardImportResultPtr r1 = _importMapData(required, normal, card, newer, [](const Json& object) {
    auto read = ccview::CCCardConfig::fromJson(object, 0, ccview::CCReadMode::store);
    if (!read) return std::shared_ptr<CardDataEnableResult>();
    auto result = std::make_shared<CardDataEnableResult>();
    // A size left out (it is optional) or not above 0 reads as the minimum,
    // so the card exports as it shows and imports again.
    const auto fitted = [&](const char* key, double& size, double minimum) {
      if (const auto v = numberOf(object, key); v && !(std::isfinite(*v) && *v > 0)) {
        result->compareRecords.push_back({QString::fromLatin1(key)});
      }
      if (size <= 0) size = minimum;
    };
    fitted("width", read->width, read->minWidth);
    fitted("height", read->height, read->minHeight);
    result->card = std::move(read);
    return result;
  });
  const auto* card1 = dynamic_cast<const CardDataEnableResult*>(r1.get());
  if (!card1 || !card1->card) return r1;
  // Values a layout cannot hold make the card unusable, like a missing key.
  if (const auto key = unusableKey(card)) {
    auto result = unusable(newer);
    result->compareRecords = r1->compareRecords;
    result->compareRecords.push_back({*key});
    return result;
  }
  std::vector<CardItemCompareRecord> records = r1->compareRecords;
  const int group = ccview::convert::asInt(card, "groupId", 0);
  if (group < 0 || group > ccview::CCCardConfig::kMaxGroup) records.push_back({QStringLiteral("groupId")});

  static const Json kEmpty = Json::object();
  const auto it = card.find("data");
  const Json& data = it != card.end() && it->is_object() ? *it : kEmpty;
  const CardImportResultPtr r2 = _importMapData(std::nullopt, dataKeys, data, newer, [&reader](const Json& object) {
    auto result = std::make_shared<CardDataEnableResult>();
    if (!reader) return result;
    try {
      auto built = reader(object);
      if (!built) return std::shared_ptr<CardDataEnableResult>();
      result->data = ccview::CCCardDataPtr(std::move(built));
    } catch (const std::exception&) {
      return std::shared_ptr<CardDataEnableResult>();
    } catch (...) {
      return std::shared_ptr<CardDataEnableResult>();
    }
    return result;
  });
  const auto* data2 = dynamic_cast<const CardDataEnableResult*>(r2.get());
  if (!data2) {
    auto result = unusable(newer);
    result->compareRecords = records;
    for (const auto& r : r2->compareRecords) result->compareRecords.push_back(r);
    return result;
  }
  auto result = std::make_shared<CardDataEnableResult>();
  result->card = card1->card;
  if (data2->data) result->card->data = data2->data;
  result->compareRecords = std::move(records);
  for (const auto& r : r2->compareRecords) result->compareRecords.push_back(r);
  return result;
}

ccview::CCCardInfo::ImportCard CustomCardImportUtil::importerOf(const ccview::CCCardInfo& info) {
  if (info.importCard) return info.importCard;
  QStringList keys;
  if (info.defaultConfigBuilder) {
    try {
      const ccview::CCCardConfig fresh = info.defaultConfigBuilder(0, 0, 0);
      if (fresh.data) {
        const Json json = fresh.data->toJson();
        if (json.is_object()) {
          for (const auto& [key, value] : json.items()) keys.append(QString::fromStdString(key));
        }
      }
    } catch (...) {
    }
  }
  return [reader = info.dataBuilder, keys](int buildNumber, const Json& card) {
    return CustomCardImportUtil::importCard(reader, buildNumber, card, keys);
  };
}

TemplateImportResultPtr checkImportTemplateConfig(int buildNumber, const Json& cards,
                                                  const ccview::CCCardManager& registry) {
  const bool newer = buildNumber > ccCurrentVersion();
  std::vector<CardImportResultPtr> results;
  std::vector<ccview::CCCardConfig> usable;
  if (cards.is_array()) {
    for (const Json& element : cards) {
      const QString type = element.is_object() ? ccview::convert::asString(element, "type") : QString();
      CardImportResultPtr result;
      if (const ccview::CCCardInfo* info = type.isEmpty() ? nullptr : registry.find(type)) {
        result = CustomCardImportUtil::importerOf(*info)(buildNumber, element);
      }
      if (!result) {
        auto failed = unusable(newer);
        failed->compareRecords.push_back({QStringLiteral("type")});
        result = failed;
      }
      if (const auto* enabled = dynamic_cast<const CardDataEnableResult*>(result.get()); enabled && enabled->card) {
        usable.push_back(*enabled->card);
      }
      results.push_back(std::move(result));
    }
  }
  if (!usable.empty()) {
    auto enabled = std::make_shared<TemplateEnableResult>();
    enabled->pageInfo = providers::custom::CustomPageInfo::cardConfigsWithoutTabInfo(std::move(usable));
    // Every card's marks: an unusable card beside usable ones makes a warning.
    for (const auto& r : results) {
      for (const auto& record : r->compareRecords) enabled->compareRecords.push_back(record);
    }
    enabled->cardResults = std::move(results);
    return enabled;
  }
  std::shared_ptr<TemplateImportResult> failed;
  if (newer) failed = std::make_shared<TemplateUnSupportResult>();
  else failed = std::make_shared<TemplateDeprecatedResult>();
  failed->cardResults = std::move(results);
  return failed;
}

}  // namespace qorvi::module::custom
