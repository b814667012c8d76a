// What importing a layout template file yields: per card, per template and
// for the whole file. A card or template is usable ("enable"), or unusable
// because the file is newer ("unsupport") or not newer ("deprecated"); every
// key that differs from this build's is marked by a compare record.
#pragma once

#include "app/providers/custom_manager/custom_page_info.h"
#include "ccview/cc_card_config.h"
#include "ccview/cc_card_data.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::custom {

// One key that differs between the file and this build (missing, unknown
// or unusable); `key` only names it for the log.
struct CardItemCompareRecord {
  QString key;
};

}  // namespace qorvi::module::custom

namespace qorvi::ccview {

// The outcome of importing one card (declared by the card registry, whose
// types import their cards through it).
class CCCardImportResult {
public:
  virtual ~CCCardImportResult() = default;
  std::vector<module::custom::CardItemCompareRecord> compareRecords;
};

}  // namespace qorvi::ccview

namespace qorvi::module::custom {

using CardImportResult = ccview::CCCardImportResult;
using CardImportResultPtr = std::shared_ptr<const CardImportResult>;

// A usable card record, or a usable data record of a card.
class CardDataEnableResult final : public CardImportResult {
public:
  std::optional<ccview::CCCardConfig> card;
  ccview::CCCardDataPtr data;
};
class CardDeprecatedResult final : public CardImportResult {};
class CardUnSupportResult final : public CardImportResult {};

class TemplateImportResult {
public:
  virtual ~TemplateImportResult() = default;
  std::vector<CardImportResultPtr> cardResults;
};

class TemplateEnableResult final : public TemplateImportResult {
public:
  providers::custom::CustomPageInfo pageInfo;
  std::vector<CardItemCompareRecord> compareRecords;
  // The preview as it came in the file (a checked PNG), written to the
  // documents folder only once the user has agreed to the import.
  QByteArray thumbnailPng;
};
class TemplateDeprecatedResult final : public TemplateImportResult {};
class TemplateUnSupportResult final : public TemplateImportResult {};

using TemplateImportResultPtr = std::shared_ptr<const TemplateImportResult>;

enum class CustomImportResultType {
  importNoFile,
  fileDecodeError,
  contentDecodeError,
  importOldVersionFailed,
  importNewVersionFailed,
  importOldVersionWarning,
  importNewVersionWarning,
  importSuccess
};

// "importSuccess", …
[[nodiscard]] QString nameOf(CustomImportResultType type);
// "CustomImportResultType." + the name.
[[nodiscard]] QString toString(CustomImportResultType type);

struct CustomImportResult {
  CustomImportResultType resultType = CustomImportResultType::importNoFile;
  std::vector<TemplateEnableResult> enableResults;
  std::vector<TemplateImportResultPtr> failResults;
  std::vector<providers::custom::CustomPageInfo> importTemplateList;
  // Why the file was refused, for the import-error event (never its content).
  QString errorInfo;

  [[nodiscard]] static CustomImportResult of(CustomImportResultType type, QString errorInfo = {});
  // Sorts the template results and classifies the whole import.
  [[nodiscard]] static CustomImportResult resultList(bool newer, const std::vector<TemplateImportResultPtr>& results);
  // Whether the result may be imported (after a question for the warnings).
  [[nodiscard]] bool canImport() const;
  [[nodiscard]] bool asksFirst() const;

  // "Custom Import Result:CustomImportResultType.importSuccess importTemplateList size:[…]"
  [[nodiscard]] QString toString() const;
};

}  // namespace qorvi::module::custom
