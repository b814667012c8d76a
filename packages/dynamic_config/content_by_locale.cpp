#include "dynamic_config/content_by_locale.h"

namespace qorvi::dynamic_config {

QString getContentByLocale(const QString& hans, const std::optional<QString>& hant, const std::optional<QString>& us,
                           const QLocale& locale) {
  const QString name = locale.name();
  if (name == QLatin1String("zh_HK")) return hant.value_or(hans);
  if (name == QLatin1String("en_US")) return us.value_or(hans);
  return hans;
}

}  // namespace qorvi::dynamic_config
