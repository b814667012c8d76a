// Layout template files (".ctl"): export of workspace pages and a
// hostile-proof import. A file is the cipher text of an envelope holding the
// document's JSON and its MD5; importing reads, decrypts and checks it off
// the window's thread and answers a result that changes nothing: the caller
// asks the user and then hands the pages to the store. Preview pictures are
// written only for templates actually imported.
#pragma once

#include "app/module/custom/template/custom_import_result.h"
#include "app/providers/custom_manager/custom_page_info.h"
#include "json/json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::ccview {
class CCCardManager;
}

namespace qorvi::module::custom {

class CustomTemplateUtil final {
public:
  CustomTemplateUtil() = delete;

  inline static const QString kFileLabel = QStringLiteral("templateConfig");
  inline static const QString kFileExtension = QStringLiteral("ctl");

  // Limits of a file from outside.
  static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr int kMaxTemplates = 100;
  static constexpr int kMaxCardsPerTemplate = 200;
  static constexpr int kMaxTextLength = 200;
  static constexpr qint64 kMaxThumbnailBytes = 2 * 1024 * 1024;
  // No preview the terminal captures is larger on either side.
  static constexpr int kMaxThumbnailSide = 2048;

  // Asks where to save and writes the pages (their "thumbNail" already the
  // Base64 PNG data): true once written, false when there was nothing to
  // export or encrypting or writing failed, nothing when the user cancelled.
  [[nodiscard]] static QCoro::Task<std::optional<bool>> exportTemplateToFile(
      std::vector<providers::custom::CustomPageInfo> pages);
  // The file's bytes for `pages`; nothing when the template key is unusable.
  [[nodiscard]] static std::optional<QByteArray> encodeTemplateFile(const std::vector<providers::custom::CustomPageInfo>& pages);
  // The first page's shown name, "_", the date "yyyyMMdd", ".ctl", made a safe base name.
  [[nodiscard]] static QString suggestedFileName(const providers::custom::CustomPageInfo& first, QDate date);

  // Asks for a file and reads it (nothing is changed).
  [[nodiscard]] static QCoro::Task<CustomImportResult> importTemplateFromFile();
  // Reads and checks the file at `path` (any thread), without reporting.
  [[nodiscard]] static CustomImportResult readTemplateFile(const QString& path, const QByteArray& key,
                                                           const ccview::CCCardManager& registry);
  [[nodiscard]] static QCoro::Task<CustomImportResult> readTemplateFileAsync(QString path);
  // The "templateList" of a content text; nothing when it has none.
  [[nodiscard]] static std::optional<Json> _getTemplateList(const QString& content);

  // Writes the previews of the templates about to be imported and points
  // their pages at them.
  static void saveThumbnails(CustomImportResult& result);
  // A path for a new preview: the documents folder, "/", the time in ms,
  // ".png", never one that exists.
  [[nodiscard]] static QString getCustomThumbNailPath();
  // A checked PNG (valid Base64, at most 2 MiB, a PNG within 2048 × 2048);
  // nothing otherwise.
  [[nodiscard]] static std::optional<QByteArray> checkedThumbnail(const QString& base64);
};

}  // namespace qorvi::module::custom
