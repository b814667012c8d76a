#include "app/module/custom/template/custom_template_util.h"

#include "app/config/statistic/custom_event.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/download_client.h"
#include "app/module/custom/template/custom_card_import_util.h"
#include "app/module/custom/template/custom_export_config.h"
#include "app/module/custom/template/data_process_util.h"
#include "app/module/utils/base/file_util.h"
#include "app/providers/custom_manager/custom_data.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "ccview/cc_card_manager.h"
#include "clock/clock.h"
#include "security/security_utils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <limits>
#include <thread>

using namespace Qt::StringLiterals;

namespace qorvi::module::custom {

namespace {

using providers::custom::CustomData;
using providers::custom::CustomPageInfo;
using providers::custom::CustomTabInfo;
namespace ev = config::statistic;

// Runs `work` on a worker thread; the answer comes back on the window's thread.
template <class T, class F>
QCoro::Task<T> onWorker(F work) {
  async::Completer<T> done;
  async::SharedFuture<T> future = done.future();
  QObject* home = QCoreApplication::instance();
  QThreadPool::globalInstance()->start([work = std::move(work), done, home]() mutable {
    T result = work();
    QMetaObject::invokeMethod(home, [done, result = std::move(result)] { done.complete(result); }, Qt::QueuedConnection);
  });
  T result = co_await future;
  co_return result;
}

QString cut(const QString& text) { return text.left(CustomTemplateUtil::kMaxTextLength); }

bool isPng(const QByteArray& bytes) { return bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")); }

// Decoding the pictures is most of an import's time: a few threads check
// them side by side (each result is written by one thread only).
void checkThumbnails(std::vector<std::pair<std::shared_ptr<TemplateEnableResult>, QString>>& pictures) {
  const auto check = [&pictures](std::size_t from, std::size_t step) {
    for (std::size_t i = from; i < pictures.size(); i += step) {
      if (auto png = CustomTemplateUtil::checkedThumbnail(pictures[i].second)) {
        pictures[i].first->thumbnailPng = std::move(*png);
      }
    }
  };
  const std::size_t threads =
      std::min<std::size_t>({pictures.size(), 4, static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()))});
  if (threads <= 1) {
    check(0, 1);
    return;
  }
  std::vector<std::thread> helpers;
  for (std::size_t k = 1; k < threads; ++k) helpers.emplace_back(check, k, threads);
  check(0, threads);
  for (auto& t : helpers) t.join();
}

}  // namespace

std::optional<QByteArray> CustomTemplateUtil::encodeTemplateFile(const std::vector<CustomPageInfo>& pages) {
  const CustomData document({}, pages);
  const QString content = json::toQString(document.toJson());
  const CustomExportConfig envelope = CustomExportConfig::of(ccCurrentVersion(), content);
  return DataProcessUtil::encodeDataWithAes(json::toQString(envelope.toJson()));
}

QString CustomTemplateUtil::suggestedFileName(const CustomPageInfo& first, QDate date) {
  const QString dateText = date.toString(QStringLiteral("yyyyMMdd"));
  QString name = core::DownloadClient::safeFileName(first.tabInfo.showName() + u'_' + dateText + u'.' + kFileExtension);
  if (name.isEmpty() || !name.endsWith(u'.' + kFileExtension)) name = u"template_"_qs + dateText + u'.' + kFileExtension;
  return name;
}

QCoro::Task<std::optional<bool>> CustomTemplateUtil::exportTemplateToFile(std::vector<CustomPageInfo> pages) {
  if (pages.empty()) co_return false;
  const QString suggested = suggestedFileName(pages.front(), clock::defaultClock().nowUtc().toLocalTime().date());
  QCoro::Task<std::optional<QByteArray>> encoding =
      onWorker<std::optional<QByteArray>>([pages = std::move(pages)] { return encodeTemplateFile(pages); });
  const std::optional<QByteArray> bytes = co_await std::move(encoding);
  if (!bytes) {
    (void)ev::CustomEvent::exportTemplateFailed(QStringLiteral("data encodeAes error")).report();
    co_return false;
  }
  QCoro::Task<std::optional<QString>> asking = AppUtils::savePath(suggested, kFileExtension, kFileLabel);
  const std::optional<QString> path = co_await std::move(asking);
  if (!path || path->isEmpty()) {
    (void)ev::CustomEvent::exportTemplateCancel().report();
    co_return std::nullopt;
  }
  QCoro::Task<QString> writing = onWorker<QString>([data = *bytes, target = *path] {
    const auto written = FileUtil::writeDataToFile(data, target);
    return written ? QString() : (written.error().message.isEmpty() ? QStringLiteral("write failed") : written.error().message);
  });
  const QString error = co_await std::move(writing);
  if (!error.isEmpty()) {
    // An older file left at the path is no success.
    (void)ev::CustomEvent::exportTemplateFailed(error).report();
    co_return false;
  }
  (void)ev::CustomEvent::exportTemplate(*path).report();
  co_return true;
}

std::optional<Json> CustomTemplateUtil::_getTemplateList(const QString& content) {
  const auto parsed = json::parse(content.toUtf8());
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const auto it = parsed->find("templateList");
  if (it == parsed->end() || !it->is_array()) return std::nullopt;
  return *it;
}

std::optional<QByteArray> CustomTemplateUtil::checkedThumbnail(const QString& base64) {
  // Base64 of at most 2 MiB, checked before decoding anything.
  if (base64.size() > (kMaxThumbnailBytes / 3 + 1) * 4 + 4) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > kMaxThumbnailBytes) return std::nullopt;
  if (!isPng(decoded.decoded)) return std::nullopt;
  QBuffer buffer;
  buffer.setData(decoded.decoded);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  // The header is read first: a picture larger than any preview the
  // terminal makes is refused before a pixel is decoded.
  reader.setAllocationLimit(int(qint64(kMaxThumbnailSide) * kMaxThumbnailSide * 4 / (1024 * 1024)) + 1);
  const QSize declared = reader.size();
  if (!declared.isValid() || declared.width() > kMaxThumbnailSide || declared.height() > kMaxThumbnailSide) {
    return std::nullopt;
  }
  if (reader.read().isNull()) return std::nullopt;
  return decoded.decoded;
}

CustomImportResult CustomTemplateUtil::readTemplateFile(const QString& path, const QByteArray& key,
                                                        const ccview::CCCardManager& registry) {
  using T = CustomImportResultType;
  // A missing file reads as empty (and fails to decrypt); a device, a FIFO or
  // a file over the limit is refused without waiting on it or reading it whole.
  const auto read = FileUtil::readDataFromFile(path, kMaxFileBytes);
  if (!read) {
    return CustomImportResult::of(T::fileDecodeError, read.error().tooLarge ? u"file too large"_qs : u"file read error"_qs);
  }
  const QByteArray& bytes = *read;
  // A megabyte file stays bytes from decryption to parsing: the envelope's
  // "content" is checked and parsed where it lies, never copied into a QString.
  const auto text = DataProcessUtil::decodeDataWithAesUtf8(bytes, key);
  if (!text) return CustomImportResult::of(T::fileDecodeError, u"aes decode error"_qs);
  auto envelopeJson = json::parse(QByteArrayView(*text));
  if (!envelopeJson || !(envelopeJson->is_object() || envelopeJson->is_null())) {
    return CustomImportResult::of(T::fileDecodeError, u"envelope decode error"_qs);
  }
  std::optional<std::string> contentText;
  if (envelopeJson->is_object()) {
    if (const auto it = envelopeJson->find("content"); it != envelopeJson->end() && it->is_string()) {
      contentText = std::move(it->get_ref<std::string&>());
      *it = std::string();
    }
  }
  CustomExportConfig envelope = CustomExportConfig::fromJson(*envelopeJson);
  if (contentText) {
    if (security::SecurityUtils::md5Bytes(QByteArrayView(contentText->data(), qsizetype(contentText->size()))) !=
        envelope.contentMd5) {
      return CustomImportResult::of(T::fileDecodeError, u"content md5 verify failed"_qs);
    }
  } else {
    if (!envelope.verifyContent()) return CustomImportResult::of(T::fileDecodeError, u"content md5 verify failed"_qs);
    contentText = envelope.content.toStdString();
  }
  const bool newer = envelope.isNewer();
  const int buildNumber = static_cast<int>(std::clamp<qint64>(envelope.appBuildNumber, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
  auto document = json::parse(*contentText);
  contentText.reset();
  Json* templates = nullptr;
  if (document && document->is_object()) {
    if (const auto it = document->find("templateList"); it != document->end() && it->is_array()) templates = &*it;
  }
  if (templates == nullptr) return CustomImportResult::of(T::contentDecodeError, u"importData has no template"_qs);
  if (templates->size() > static_cast<std::size_t>(kMaxTemplates)) {
    return CustomImportResult::of(T::contentDecodeError, u"importData has too many templates"_qs);
  }

  std::vector<TemplateImportResultPtr> results;
  // The pictures of the usable templates, checked side by side below.
  std::vector<std::pair<std::shared_ptr<TemplateEnableResult>, QString>> pictures;
  for (Json& element : *templates) {
    if (!element.is_object()) continue;
    const auto cards = element.find("tabConfigs");
    if (cards == element.end() || !cards->is_array()) continue;
    if (cards->size() > static_cast<std::size_t>(kMaxCardsPerTemplate)) {
      std::shared_ptr<TemplateImportResult> failed;
      if (newer) failed = std::make_shared<TemplateUnSupportResult>();
      else failed = std::make_shared<TemplateDeprecatedResult>();
      results.push_back(std::move(failed));
      continue;
    }
    TemplateImportResultPtr result = checkImportTemplateConfig(buildNumber, *cards, registry);
    if (const auto* enabled = dynamic_cast<const TemplateEnableResult*>(result.get())) {
      const auto tabJson = element.find("tabInfo");
      QString picture;
      // A tab record or canvas of the wrong kind reads as the defaults, marked.
      std::vector<CardItemCompareRecord> marks;
      if (tabJson != element.end() && !tabJson->is_null() && !tabJson->is_object()) {
        marks.push_back({u"tabInfo"_qs});
      } else if (tabJson != element.end() && tabJson->is_object()) {
        if (const auto l = tabJson->find("ccLayoutConfig"); l != tabJson->end() && !l->is_null() && !l->is_object()) {
          marks.push_back({u"ccLayoutConfig"_qs});
        }
      }
      if (tabJson != element.end() && tabJson->is_object()) {
        // The picture's Base64 is taken out before the tab is read.
        if (const auto t = tabJson->find("thumbNail"); t != tabJson->end() && t->is_string()) {
          picture = QString::fromStdString(t->get_ref<const std::string&>());
          *t = std::string();
        }
      }
      CustomTabInfo tab =
          CustomTabInfo::fromJson(tabJson != element.end() && tabJson->is_object() ? *tabJson : Json::object());
      tab.name = cut(tab.name);
      tab.nameHk = cut(tab.nameHk);
      auto next = std::make_shared<TemplateEnableResult>(*enabled);
      for (auto& mark : marks) next->compareRecords.push_back(std::move(mark));
      tab.thumbNail.clear();
      CustomPageInfo page(tab, enabled->pageInfo.cardsInfo);
      CustomPageInfo::Changes changes;
      changes.isSystem = false;
      changes.thumbNailPath = QString();
      changes.desc = CustomTabInfo::kCustomDesc;
      changes.descHk = CustomTabInfo::kCustomDescHk;
      next->pageInfo = page.copyWith(changes);
      if (!picture.isEmpty()) pictures.emplace_back(next, std::move(picture));
      result = std::move(next);
    }
    results.push_back(std::move(result));
  }
  checkThumbnails(pictures);
  return CustomImportResult::resultList(newer, results);
}

QCoro::Task<CustomImportResult> CustomTemplateUtil::readTemplateFileAsync(QString path) {
  const QByteArray key = DataProcessUtil::templateKey();
  const ccview::CCCardManager* registry = &ccview::CCCardManager::shared();
  QCoro::Task<CustomImportResult> reading =
      onWorker<CustomImportResult>([path, key, registry] { return readTemplateFile(path, key, *registry); });
  CustomImportResult result = co_await std::move(reading);
  if (!result.errorInfo.isEmpty()) {
    // The reason only, never the file's content.
    (void)ev::CustomEvent::importTemplateError(result.errorInfo).report();
  } else {
    (void)ev::CustomEvent::importTemplate(path, nameOf(result.resultType)).report();
  }
  app_core::QORVLog::info(result.toString());
  co_return result;
}

QCoro::Task<CustomImportResult> CustomTemplateUtil::importTemplateFromFile() {
  QCoro::Task<std::optional<QString>> asking = AppUtils::openFilePath(kFileLabel, {kFileExtension});
  const std::optional<QString> path = co_await std::move(asking);
  if (!path || path->isEmpty()) {
    (void)ev::CustomEvent::importTemplateCancel().report();
    co_return CustomImportResult::of(CustomImportResultType::importNoFile);
  }
  QCoro::Task<CustomImportResult> reading = readTemplateFileAsync(*path);
  co_return co_await std::move(reading);
}

QString CustomTemplateUtil::getCustomThumbNailPath() {
  const QString folder = AppUtils::documentsDirectory();
  (void)QDir().mkpath(folder);
  qint64 ms = clock::defaultClock().msSinceEpoch();
  QString path = folder + u'/' + QString::number(ms) + u".png"_qs;
  while (QFileInfo::exists(path)) path = folder + u'/' + QString::number(++ms) + u".png"_qs;
  return path;
}

void CustomTemplateUtil::saveThumbnails(CustomImportResult& result) {
  for (std::size_t i = 0; i < result.enableResults.size() && i < result.importTemplateList.size(); ++i) {
    const QByteArray& png = result.enableResults[i].thumbnailPng;
    if (png.isEmpty()) continue;
    const QString path = getCustomThumbNailPath();
    if (!FileUtil::writeDataToFile(png, path)) {
      app_core::QORVLog::warning(u"CustomTemplateUtil: a template's preview was not written"_qs);
      continue;
    }
    auto& page = result.importTemplateList[i];
    page.tabInfo.thumbNail = path;
    page.resetConfigChange();
  }
}

}  // namespace qorvi::module::custom
