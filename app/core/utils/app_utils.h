// The engine's utility holder. It carries the application event bus on which
// every application event except the IPO status travels, and the operations
// many screens share: file downloads, opening a security's detail page and a
// one-button confirmation.
//
// The core shows no widgets: toasts, the dialog, the localised texts and the
// save panel come through AppUtilsHost, which the composition root binds. The
// grey-market list and the security kinds come through two small interfaces
// that the features owning them implement.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app_core/request/http_types.h"
#include "streams/event_bus.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qorvi {

// Whether a symbol trades on the grey market now.
class GreyMarketSecurities {
public:
  virtual ~GreyMarketSecurities() = default;
  [[nodiscard]] virtual bool isGreyMarket(const QString& symbol) const = 0;
};

// The kind of a security by its cached quote.
class SecurityKinds {
public:
  virtual ~SecurityKinds() = default;
  [[nodiscard]] virtual core::AssetTargetType kindOf(const QString& symbol) const = 0;
};

struct AppUtilsHost {
  // Icon toasts: success for 2 s without a mask, error, information.
  std::function<void(const QString&)> showSuccess;
  std::function<void(const QString&)> showError;
  std::function<void(const QString&)> showInfo;
  // The one-button ask dialog; true when confirmed, nothing when closed.
  std::function<QCoro::Task<std::optional<bool>>(QWidget* context, QString message)> confirm;
  // Empty: the page through the engine's controller.
  std::function<void(const QString& path, const QVariantMap& arguments)> navigate;
  // The save panel; nothing when the user cancels. Empty: the launcher's
  // "file_selector" plug-in.
  std::function<QCoro::Task<std::optional<QString>>(QString suggestedName, QString suffix)> savePath;
  // The open panel; nothing when the user cancels. Empty: the launcher's
  // "file_selector" plug-in.
  std::function<QCoro::Task<std::optional<QString>>(QString label, QStringList extensions)> openFilePath;
  // Empty: the user's documents folder.
  std::function<QString()> documentsDirectory;
  // tradePage_tips_view_market_disable; empty: the Chinese text.
  std::function<QString()> marketDisabledText;
};

class AppUtils final {
public:
  static constexpr char kDownloadSucceeded[] = "下载成功";
  static constexpr char kDownloadFailed[] = "下载失败";
  static constexpr char kGreyMarketDetailPath[] = "/quotes/grey_market_detail";
  static constexpr char kAssetDetailPath[] = "/quotes/asset_detail";

  // The single instance of this engine, made on first use with its bus.
  [[nodiscard]] static AppUtils& instance();

  [[nodiscard]] streams::EventBus& eventBus() { return _eventBus; }

  AppUtils(const AppUtils&) = delete;
  AppUtils& operator=(const AppUtils&) = delete;

  static void setHost(AppUtilsHost host);
  [[nodiscard]] static const AppUtilsHost& host();
  static void setGreyMarketSecurities(std::shared_ptr<const GreyMarketSecurities> securities);
  static void setSecurityKinds(std::shared_ptr<const SecurityKinds> kinds);

  // Asks where to save fileName.suffix and downloads there, then toasts the
  // outcome. A name or suffix from outside is reduced to a safe one first;
  // an address that is not https is refused before asking.
  static QCoro::Task<void> downloadFileToPc(QString fileName, QString fileSuffix, bool isTradeRequest, QString url);
  // The save panel (the host's, else the launcher's plug-in), offering one
  // type whose only extension is `suffix`; nothing when the user cancels.
  // `label` names the one file type offered (the suffix when empty).
  static QCoro::Task<std::optional<QString>> savePath(QString suggestedName, QString suffix, QString label = {});
  // The open panel offering one file type; nothing when cancelled.
  static QCoro::Task<std::optional<QString>> openFilePath(QString label, QStringList extensions);
  // GET to targetPath; true for a complete 200 answer.
  static QCoro::Task<bool> startDownloadFile(QString url, QString targetPath, bool isTradeRequest);
  // POST with the trading client's headers; true for a complete 2xx answer.
  static QCoro::Task<bool> downloadFileOnPost(QString url, QString targetPath,
                                              std::optional<app_core::request::Headers> headers, QByteArray body);
  // Into <documents>/splash/<base name of fileName>; the stored path, or an
  // empty text on failure (an earlier file of that name then stays). Bodies
  // above kDocumentMaxBytes are cut off and fail.
  static constexpr qint64 kDocumentMaxBytes = 10 * 1024 * 1024;
  static QCoro::Task<QString> downloadFileToDocument(QString url, QString fileName);
  // The host's documents folder, else the user's.
  [[nodiscard]] static QString documentsDirectory();
  // Creates the folder and its parents when missing; false on failure.
  static bool isFolderExists(const QString& path);

  // The grey-market or the security detail page for a symbol of HK, US, SZ
  // or SH; the "market not supported" toast for any other.
  static QCoro::Task<void> interceptForAssetDetailPage(QWidget* context, QString symbol);
  static QCoro::Task<std::optional<bool>> showConfirmDialog(QWidget* context, QString message);

private:
  AppUtils() = default;
  streams::EventBus _eventBus;
};

}  // namespace qorvi
