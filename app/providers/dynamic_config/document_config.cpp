#include "app/providers/dynamic_config/document_config.h"

#include "app/providers/dynamic_config/json_utils.h"

#include <algorithm>

namespace qorvi::providers {

using JsonUtils::optionalInt;
using JsonUtils::optionalText;
using JsonUtils::textOrNull;
using JsonUtils::valueOrNull;

namespace {

constexpr std::array<const char*, 3> kLanguages = {"0", "1", "2"};

}  // namespace

DocumentConfig DocumentConfig::fromJson(const Json& object) {
  DocumentConfig doc;
  doc.content = optionalText(object, "content");
  doc.contentMd = optionalText(object, "contentMd");
  doc.language = optionalText(object, "language");
  doc.operateTime = optionalInt(object, "operateTime");
  doc.title = optionalText(object, "title");
  return doc;
}

Json DocumentConfig::toJson() const {
  return Json{{"content", textOrNull(content)},
              {"contentMd", textOrNull(contentMd)},
              {"language", textOrNull(language)},
              {"operateTime", valueOrNull(operateTime)},
              {"title", textOrNull(title)}};
}

bool SpecifiedDocConfig::allHaveContent() const {
  return std::all_of(variants.begin(), variants.end(), [](const DocumentConfig& v) { return v.hasContent(); });
}

const DocumentConfig& SpecifiedDocConfig::docConfigWith(const QString& languageCode, const QString& countryCode) const {
  if (languageCode == u"en" && countryCode == u"US") return variants[2];
  if (languageCode == u"zh" && countryCode == u"HK") return variants[1];
  return variants[0];
}

SpecifiedDocConfig& SpecifiedDocConfig::fullData(const SpecifiedDocConfig& other) {
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (!variants[i].hasContent()) variants[i] = other.variants[i];
  }
  return *this;
}

SpecifiedDocConfig SpecifiedDocConfig::fromJson(const Json& object) {
  SpecifiedDocConfig set;
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const std::optional<Json> variant = JsonUtils::optionalObject(object, kLanguages[i]);
    if (variant) set.variants[i] = DocumentConfig::fromJson(*variant);
  }
  return set;
}

Json SpecifiedDocConfig::toJson() const {
  Json out = Json::object();
  for (std::size_t i = 0; i < kLanguages.size(); ++i) out[kLanguages[i]] = variants[i].toJson();
  return out;
}

SpecifiedDocConfigInstance createSpecifiedDocConfig(SpecifiedDocConfig defaultValue, QString key) {
  return {std::move(key), std::move(defaultValue), [](const Json& object) { return SpecifiedDocConfig::fromJson(object); },
          [](const SpecifiedDocConfig& set) { return set.toJson(); }};
}

}  // namespace qorvi::providers
