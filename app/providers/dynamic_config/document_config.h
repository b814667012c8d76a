// Short help documents in three languages: one DocumentConfig per language,
// a SpecifiedDocConfig holding all three ("0" simplified Chinese, "1"
// traditional Chinese, "2" English).
#pragma once

#include "app/providers/dynamic_config/config_instance.h"
#include "json/json.h"

#include <QString>
#include <array>
#include <optional>

namespace qorvi::providers {

// One document in one language. Every field is of its type or null.
struct DocumentConfig {
  std::optional<QString> content;    // HTML
  std::optional<QString> contentMd;  // Markdown
  std::optional<QString> language;   // "0", "1", "2"
  std::optional<qint64> operateTime;  // last edit, ms since the epoch
  std::optional<QString> title;

  [[nodiscard]] bool hasContent() const { return content && !content->isEmpty(); }

  [[nodiscard]] static DocumentConfig fromJson(const Json& object);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const DocumentConfig&, const DocumentConfig&) = default;
};

struct SpecifiedDocConfig {
  // Indexed by the language code's number.
  std::array<DocumentConfig, 3> variants;

  [[nodiscard]] const DocumentConfig& variant(int language) const { return variants.at(language); }
  [[nodiscard]] bool allHaveContent() const;

  // en_US the English, zh_HK the traditional Chinese, any other locale the
  // simplified Chinese variant.
  [[nodiscard]] const DocumentConfig& docConfigWith(const QString& languageCode, const QString& countryCode) const;
  // Each variant without content takes `other`'s variant of its language.
  SpecifiedDocConfig& fullData(const SpecifiedDocConfig& other);

  // An absent or null language reads as an empty variant; a language that is
  // not a map throws ConfigFormatError.
  [[nodiscard]] static SpecifiedDocConfig fromJson(const Json& object);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const SpecifiedDocConfig&, const SpecifiedDocConfig&) = default;
};

using SpecifiedDocConfigInstance = ConfigInstance<SpecifiedDocConfig, 0>;

[[nodiscard]] SpecifiedDocConfigInstance createSpecifiedDocConfig(SpecifiedDocConfig defaultValue, QString key);

}  // namespace qorvi::providers
