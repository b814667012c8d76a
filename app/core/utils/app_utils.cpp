#include "app/core/utils/app_utils.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/download_client.h"
#include "app/core/utils/symbol_utils.h"
#include "app_core/log/qorv_log.h"
#include "json/json.h"
#include "plugin_host/channel_result.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <exception>

namespace qorvi {

using app_core::QORVLog;

namespace {

struct AppUtilsHooks {
  AppUtilsHost host;
  std::shared_ptr<const GreyMarketSecurities> grey;
  std::shared_ptr<const SecurityKinds> kinds;
};

AppUtilsHooks& hooks() {
  static AppUtilsHooks h;
  return h;
}

void toast(const std::function<void(const QString&)>& show, const char* text) {
  if (show) show(QString::fromUtf8(text));
}

void logProgress(qint64 received, qint64 total) {
  const QString line = core::DownloadClient::progressLine(received, total);
  if (!line.isEmpty()) QORVLog::debug(line);
}

// One question to the host's file panel: the path the user chose, nothing
// when they cancelled; a refusal or a host without the panel throws.
QCoro::Task<std::optional<QString>> askFileSelector(const char* missing, QString method, Json arguments) {
  host::BinaryMessenger* messenger = host::defaultMessenger();
  if (messenger == nullptr) throw std::runtime_error(missing);
  host::MethodChannel channel(*messenger, QStringLiteral("file_selector"));
  QCoro::Task<host::MethodReply> invoking = channel.invoke(method, arguments);
  const host::MethodReply reply = co_await std::move(invoking);
  if (auto error = host::channelErrorOf(reply, channel.name(), method)) {
    throw std::runtime_error(error->message.toStdString());
  }
  if (!reply.value.is_string()) co_return std::nullopt;  // cancelled
  co_return QString::fromStdString(reply.value.get<std::string>());
}

QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName, QString suffix, QString label) {
  if (hooks().host.savePath) {
    QCoro::Task<std::optional<QString>> asking = hooks().host.savePath(suggestedName, suffix);
    co_return co_await std::move(asking);
  }
  const Json arguments = {
      {"suggestedName", suggestedName.toStdString()},
      {"acceptedTypeGroups", Json::array({{{"label", (label.isEmpty() ? suffix : label).toStdString()},
                                            {"extensions", Json::array({suffix.toStdString()})}}})}};
  QCoro::Task<std::optional<QString>> asking =
      askFileSelector("no save panel in this engine", QStringLiteral("getSavePath"), arguments);
  co_return co_await std::move(asking);
}

}  // namespace

QString AppUtils::documentsDirectory() {
  if (hooks().host.documentsDirectory) return hooks().host.documentsDirectory();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

AppUtils& AppUtils::instance() {
  static AppUtils utils;
  return utils;
}

void AppUtils::setHost(AppUtilsHost host) { hooks().host = std::move(host); }
const AppUtilsHost& AppUtils::host() { return hooks().host; }
void AppUtils::setGreyMarketSecurities(std::shared_ptr<const GreyMarketSecurities> securities) {
  hooks().grey = std::move(securities);
}
void AppUtils::setSecurityKinds(std::shared_ptr<const SecurityKinds> kinds) { hooks().kinds = std::move(kinds); }

QCoro::Task<void> AppUtils::downloadFileToPc(QString fileName, QString fileSuffix, bool isTradeRequest, QString url) {
  bool ok = false;
  try {
    const QString name = core::DownloadClient::safeFileName(fileName);
    const QString suffix = core::DownloadClient::safeSuffix(fileSuffix);
    if (name.isEmpty() || suffix.isEmpty() || !core::DownloadClient::fetchable(QUrl(url, QUrl::StrictMode))) {
      QORVLog::debug(QStringLiteral("e：a download address, name or suffix was refused"));
    } else {
      QCoro::Task<std::optional<QString>> asking = askSavePath(name + u'.' + suffix, suffix, QString());
      const std::optional<QString> path = co_await std::move(asking);
      if (!path || path->isEmpty()) co_return;  // cancelled: no message
      QCoro::Task<bool> downloading = startDownloadFile(url, *path, isTradeRequest);
      ok = co_await std::move(downloading);
    }
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("e：") + QString::fromUtf8(e.what()));
  }
  toast(ok ? hooks().host.showSuccess : hooks().host.showError, ok ? kDownloadSucceeded : kDownloadFailed);
}

QCoro::Task<std::optional<QString>> AppUtils::savePath(QString suggestedName, QString suffix, QString label) {
  QCoro::Task<std::optional<QString>> asking = askSavePath(std::move(suggestedName), std::move(suffix), std::move(label));
  co_return co_await std::move(asking);
}

QCoro::Task<std::optional<QString>> AppUtils::openFilePath(QString label, QStringList extensions) {
  if (hooks().host.openFilePath) {
    QCoro::Task<std::optional<QString>> asking = hooks().host.openFilePath(label, extensions);
    co_return co_await std::move(asking);
  }
  Json types = Json::array();
  for (const QString& extension : extensions) types.push_back(extension.toStdString());
  const Json arguments = {{"acceptedTypeGroups", Json::array({{{"label", label.toStdString()}, {"extensions", types}}})}};
  QCoro::Task<std::optional<QString>> asking =
      askFileSelector("no open panel in this engine", QStringLiteral("openFile"), arguments);
  co_return co_await std::move(asking);
}

QCoro::Task<bool> AppUtils::startDownloadFile(QString url, QString targetPath, bool isTradeRequest) {
  core::DownloadRequest request{.url = url, .trade = isTradeRequest};
  core::DownloadOptions options;
  options.onProgress = logProgress;
  QCoro::Task<core::DownloadOutcome> downloading =
      core::DownloadClient::download(std::move(request), std::move(targetPath), std::move(options));
  const core::DownloadOutcome outcome = co_await std::move(downloading);
  if (!outcome.ok) QORVLog::debug(QStringLiteral("e：") + outcome.error);
  co_return outcome.ok;
}

QCoro::Task<bool> AppUtils::downloadFileOnPost(QString url, QString targetPath,
                                               std::optional<app_core::request::Headers> headers, QByteArray body) {
  core::DownloadRequest request{.url = url, .method = QStringLiteral("POST"), .body = std::move(body), .trade = true};
  if (headers) request.headers = std::move(*headers);
  QCoro::Task<core::DownloadOutcome> downloading = core::DownloadClient::download(std::move(request), targetPath);
  const core::DownloadOutcome outcome = co_await std::move(downloading);
  if (!outcome.ok) QORVLog::debug(QStringLiteral("e：") + outcome.error);
  co_return outcome.ok;
}

QCoro::Task<QString> AppUtils::downloadFileToDocument(QString url, QString fileName) {
  const QString name = core::DownloadClient::safeFileName(fileName);
  if (name.isEmpty()) {
    QORVLog::debug(QStringLiteral("e：refused file name"));
    co_return QString();
  }
  const QString folder = documentsDirectory() + QStringLiteral("/splash/");
  const QString target = folder + name;
  if (!isFolderExists(folder)) co_return QString();
  core::DownloadRequest request{.url = url};
  core::DownloadOptions options;
  options.onProgress = logProgress;
  options.maxBytes = kDocumentMaxBytes;
  const bool replacing = QFileInfo::exists(target);
  QCoro::Task<core::DownloadOutcome> downloading = core::DownloadClient::download(std::move(request), target, options);
  const core::DownloadOutcome outcome = co_await std::move(downloading);
  if (!outcome.ok) {
    QORVLog::debug(QStringLiteral("e：") + outcome.error);
    co_return QString();
  }
  // The old file went only now, with the rename of the complete one.
  if (replacing) QORVLog::debug(QStringLiteral("删除已存在文件:") + target);
  co_return target;
}

bool AppUtils::isFolderExists(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return true;
  if (info.exists()) {
    QORVLog::debug(QStringLiteral("not a folder: ") + path);
    return false;
  }
  if (!QDir().mkpath(path)) {
    QORVLog::debug(QStringLiteral("folder could not be made: ") + path);
    return false;
  }
  return true;
}

QCoro::Task<void> AppUtils::interceptForAssetDetailPage(QWidget* context, QString symbol) {
  Q_UNUSED(context);
  const QString market = symbol.contains(u'.') ? core::SymbolUtils::marketAbbr(symbol).toUpper() : QString();
  static const QStringList kMarkets{QStringLiteral("HK"), QStringLiteral("US"), QStringLiteral("SZ"),
                                    QStringLiteral("SH")};
  const AppUtilsHooks& h = hooks();
  if (!kMarkets.contains(market)) {
    const QString text = h.host.marketDisabledText ? h.host.marketDisabledText()
                                                   : QStringLiteral("暂不支持查看行情，敬请期待");
    if (h.host.showInfo) h.host.showInfo(text);
    co_return;
  }
  QString path;
  QVariantMap arguments{{QStringLiteral("assetId"), symbol}};
  if (h.grey && h.grey->isGreyMarket(symbol)) {
    path = QString::fromUtf8(kGreyMarketDetailPath);
    arguments.insert(QStringLiteral("name"), QString());
  } else {
    path = QString::fromUtf8(kAssetDetailPath);
    const core::AssetTargetType kind = h.kinds ? h.kinds->kindOf(symbol) : core::AssetTargetType::stock;
    arguments.insert(QStringLiteral("targetType"), QVariant::fromValue(kind));
  }
  if (h.host.navigate) {
    h.host.navigate(path, arguments);
    co_return;
  }
  controller::AppController* app = controller::AppController::instance();
  auto target = app ? app->find(path) : nullptr;
  if (!target) {
    QORVLog::warning(QStringLiteral("no page for ") + path);
    co_return;
  }
  QCoro::Task<QVariant> opening = app->navigate(std::move(target), controller::RouteArguments(arguments));
  co_await std::move(opening);
}

QCoro::Task<std::optional<bool>> AppUtils::showConfirmDialog(QWidget* context, QString message) {
  if (!hooks().host.confirm) co_return std::nullopt;
  QCoro::Task<std::optional<bool>> asking = hooks().host.confirm(context, std::move(message));
  co_return co_await std::move(asking);
}

}  // namespace qorvi
