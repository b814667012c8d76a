#include "dynamic_config/markdown_model.h"

#include "dynamic_config/content_by_locale.h"
#include "safe_convert/map_extensions.h"

namespace qorvi::dynamic_config {

namespace sc = safe_convert;

Expected<MarkDownModel, QString> MarkDownModel::fromJson(const Json& json) {
  if (!json.is_object()) return QStringLiteral("MarkDownModel is not an object");
  MarkDownModel m;
  m.titleHans = sc::getString(json, "titleHans");
  m.titleHant = sc::getString(json, "titleHant");
  m.titleUs = sc::getString(json, "titleUs");
  m.contentMdHans = sc::getString(json, "contentMdHans");
  m.contentMdHant = sc::getString(json, "contentMdHant");
  m.contentMdUs = sc::getString(json, "contentMdUs");
  if (m.titleHans.isEmpty() || m.titleHant.isEmpty() || m.contentMdHans.isEmpty() || m.contentMdHant.isEmpty() ||
      m.contentMdUs.isEmpty()) {
    return kInvalidText;
  }
  return m;
}

Json MarkDownModel::toJson() const {
  return Json{{"titleHans", json::str(titleHans)},         {"titleHant", json::str(titleHant)},
              {"titleUs", json::str(titleUs)},             {"contentMdHans", json::str(contentMdHans)},
              {"contentMdHant", json::str(contentMdHant)}, {"contentMdUs", json::str(contentMdUs)}};
}

QString MarkDownModel::title(const QLocale& locale) const {
  return getContentByLocale(titleHans, titleHant, titleUs, locale);
}

QString MarkDownModel::content(const QLocale& locale) const {
  return getContentByLocale(contentMdHans, contentMdHant, contentMdUs, locale);
}

}  // namespace qorvi::dynamic_config
