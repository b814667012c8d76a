// A titled markdown text in three languages (the contact-us page).
#pragma once

#include "expected/expected.h"
#include "json/json.h"

#include <QLocale>
#include <QString>

namespace qorvi::dynamic_config {

struct MarkDownModel {
  QString titleHans;
  QString titleHant;
  QString titleUs;
  QString contentMdHans;
  QString contentMdHant;
  QString contentMdUs;

  inline static const QString kInvalidText = QStringLiteral("MarkDownModel关键信息丢失，丢弃此数据");

  // Refused without both Chinese titles and all three contents; an English
  // title may be empty.
  [[nodiscard]] static Expected<MarkDownModel, QString> fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] QString title(const QLocale& locale) const;
  [[nodiscard]] QString content(const QLocale& locale) const;

  friend bool operator==(const MarkDownModel&, const MarkDownModel&) = default;
};

}  // namespace qorvi::dynamic_config
