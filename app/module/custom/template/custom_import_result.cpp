#include "app/module/custom/template/custom_import_result.h"

#include <QStringList>

namespace qorvi::module::custom {

namespace {
const char* const kNames[] = {"importNoFile",           "fileDecodeError",        "contentDecodeError",
                              "importOldVersionFailed", "importNewVersionFailed", "importOldVersionWarning",
                              "importNewVersionWarning", "importSuccess"};
}

QString nameOf(CustomImportResultType type) { return QString::fromLatin1(kNames[static_cast<int>(type)]); }

QString toString(CustomImportResultType type) { return QStringLiteral("CustomImportResultType.") + nameOf(type); }

CustomImportResult CustomImportResult::of(CustomImportResultType type, QString errorInfo) {
  CustomImportResult result;
  result.resultType = type;
  result.errorInfo = std::move(errorInfo);
  return result;
}

CustomImportResult CustomImportResult::resultList(bool newer, const std::vector<TemplateImportResultPtr>& results) {
  CustomImportResult out;
  if (results.empty()) {
    out.resultType = CustomImportResultType::contentDecodeError;
    out.errorInfo = QStringLiteral("importData has no template");
    return out;
  }
  bool keysDiffer = false;
  for (const auto& result : results) {
    if (const auto* enabled = dynamic_cast<const TemplateEnableResult*>(result.get())) {
      out.enableResults.push_back(*enabled);
      out.importTemplateList.push_back(enabled->pageInfo);
      keysDiffer = keysDiffer || !enabled->compareRecords.empty();
    } else {
      out.failResults.push_back(result);
    }
  }
  using T = CustomImportResultType;
  if (!out.failResults.empty()) {
    if (!out.enableResults.empty()) {
      out.resultType = newer ? T::importNewVersionWarning : T::importOldVersionWarning;
    } else {
      out.resultType = newer ? T::importNewVersionFailed : T::importOldVersionFailed;
    }
  } else if (keysDiffer) {
    out.resultType = newer ? T::importNewVersionWarning : T::importOldVersionWarning;
  } else {
    out.resultType = T::importSuccess;
  }
  return out;
}

bool CustomImportResult::canImport() const {
  return resultType == CustomImportResultType::importSuccess || asksFirst();
}

bool CustomImportResult::asksFirst() const {
  return resultType == CustomImportResultType::importOldVersionWarning ||
         resultType == CustomImportResultType::importNewVersionWarning;
}

QString CustomImportResult::toString() const {
  QStringList pages;
  for (const auto& page : importTemplateList) pages.append(page.tabInfo.showName());
  return QStringLiteral("Custom Import Result:") + custom::toString(resultType) +
         QStringLiteral(" importTemplateList size:[") + pages.join(QStringLiteral(", ")) + QStringLiteral("]");
}

}  // namespace qorvi::module::custom
