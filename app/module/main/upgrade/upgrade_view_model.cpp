#include "app/module/main/upgrade/upgrade_view_model.h"

#include "app/config/statistic/upgrade_event.h"
#include "app/core/cache/global_cache.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/main/upgrade/package_installer.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "qorvi_version.h"

#include <QCoreApplication>
#include <QTimer>

namespace qorvi::upgrade {

namespace {

namespace ev = config::statistic;


}  // namespace

UpgradeViewModel::UpgradeViewModel(AppUpgradeModel offer, QObject* parent)
    : ViewModelNotifier(parent), _offer(std::move(offer)) {
  _actions.closeWindow = [] { async::spawn(window::WindowManager::closeCurrentWindow()); };
  _actions.exitApp = &UpgradeViewModel::exitApplication;
  _actions.setGlobalCacheInt = &UpgradeViewModel::setGlobalCacheInt;
}

QString UpgradeViewModel::createFileName(qint64 versionNumber) {
  return QStringLiteral("VIZOZE_") + QString::number(versionNumber) + QStringLiteral(".deb");
}

QString UpgradeViewModel::title(const l10n::L10n& l) const {
  const QString name = _offer.versionName.value_or(QString());
  if (!_offer.offersUpgrade()) return l.version_title_newest_version();
  if (*_state == UpgradeDownloadState::downloading) return l.version_title_download_ing();
  if (*_state == UpgradeDownloadState::didDownloaded) return l.version_title_donload_finish();
  if (_offer.upgradeWay == UpgradeType::force) return l.version_title_upgrade_version();
  return l.version_title_has_new_version(name);
}

QString UpgradeViewModel::subtitle(const l10n::L10n& l) const {
  const QString name = _offer.versionName.value_or(QString());
  const QString current = QString::fromLatin1(config::kVersionName);
  if (!_offer.offersUpgrade()) return l.version_subtitle_newest_version(current);
  if (*_state == UpgradeDownloadState::downloading) return l.version_subtitle_download_ing(name);
  if (*_state == UpgradeDownloadState::didDownloaded) return l.version_subtitle_new() + u' ' + name;
  if (_offer.upgradeWay == UpgradeType::force) return l.version_subtitle_force_upgrade();
  return l.version_subtitle_current() + current;
}

QString UpgradeViewModel::leftButtonText(const l10n::L10n& l) const {
  if (*_state != UpgradeDownloadState::notDownloaded) return l.version_cancel();
  if (_offer.upgradeWay == UpgradeType::force) return l.version_exit();
  if (_offer.upgradeWay == UpgradeType::weak) return l.version_skip();
  return l.version_next_time();
}

QString UpgradeViewModel::rightButtonText(const l10n::L10n& l) const {
  if (!_offer.offersUpgrade()) return l.version_know();
  if (*_state != UpgradeDownloadState::notDownloaded) return l.version_install();
  return l.version_upgrade();
}

void UpgradeViewModel::close() {
  if (_actions.closeWindow) _actions.closeWindow();
}

void UpgradeViewModel::onTapRight() {
  if (!_offer.offersUpgrade()) {
    close();
    return;
  }
  switch (*_state) {
    case UpgradeDownloadState::downloading:
      return;
    case UpgradeDownloadState::notDownloaded:
      (void)ev::UpgradeEvent::downloadUpgrade(url()).report();
      startDownload();
      return;
    case UpgradeDownloadState::didDownloaded:
      if (_verifying) return;
      (void)ev::UpgradeEvent::installUpgrade().report();
      async::spawn(install());
      return;
  }
}

void UpgradeViewModel::onTapLeft() {
  if (*_state == UpgradeDownloadState::downloading) {
    (void)ev::UpgradeEvent::cancelDownloadUpgrade(url()).report();
    _downloader.cancel();
    return;
  }
  if (!_offer.upgradeWay) return;
  const QString version = _offer.versionNo.value_or(QString());
  const qint64 number = _offer.versionNumber().value_or(0);
  switch (*_offer.upgradeWay) {
    case UpgradeType::force:
      // report() returns once the record is handed to the statistics manager.
      (void)ev::UpgradeEvent::exitApp().report();
      if (_actions.exitApp) _actions.exitApp();
      return;
    case UpgradeType::weak:
      (void)ev::UpgradeEvent::skipUpgrade(version).report();
      if (_actions.setGlobalCacheInt) _actions.setGlobalCacheInt(QString::fromLatin1(kLatestIgnoreVersionCode), number);
      close();
      return;
    case UpgradeType::strong: {
      (void)ev::UpgradeEvent::upgradeNextTime(version).report();
      const qint64 now = (_clock ? *_clock : clock::defaultClock()).nowUtc().toMSecsSinceEpoch();
      if (_actions.setGlobalCacheInt) {
        _actions.setGlobalCacheInt(QString::fromLatin1(kUpgradeCoolDownStart), now);
        _actions.setGlobalCacheInt(QString::fromLatin1(kUpgradeCoolDownVersionCode), number);
      }
      close();
      return;
    }
  }
}

void UpgradeViewModel::addProgress(double percent) {
  _latestProgress = percent;
  _progress.add(percent);
}

void UpgradeViewModel::setState(UpgradeDownloadState s) {
  _state = s;
  notifyListeners();
}

void UpgradeViewModel::startDownload() {
  if (*_state == UpgradeDownloadState::downloading) return;
  const std::optional<qint64> number = _offer.versionNumber();
  if (!number) return;
  setState(UpgradeDownloadState::downloading);
  QPointer<UpgradeViewModel> self(this);
  _downloader.download(
      url(), createFileName(*number),
      [self] {
        if (self) self->setState(UpgradeDownloadState::notDownloaded);
      },
      [self](const QString&) {
        if (self) self->setState(UpgradeDownloadState::notDownloaded);
      },
      [self](double p) {
        if (self) self->addProgress(p);
      },
      [self](const QString& path) {
        if (!self) return;
        self->_filePath = path;
        self->setState(UpgradeDownloadState::didDownloaded);
      });
}

QCoro::Task<void> UpgradeViewModel::install() {
  _verifying = true;
  QPointer<UpgradeViewModel> self(this);
  const QString path = *_filePath;
  const bool verified = co_await PackageInstaller::verify(path, QUrl(url()), PackageInstaller::publisherKey());
  if (!self) co_return;
  _verifying = false;
  if (!verified) {
    // The package is gone; the next tap downloads afresh.
    const QString text = l10n::L10n::of(_context.data()).appUpgrade_verify_error();
    if (_actions.toast) {
      _actions.toast(text);
    } else {
      ui::QORVLoading::showToast(text);
    }
    _filePath = QString();
    addProgress(0.0);
    setState(UpgradeDownloadState::notDownloaded);
    co_return;
  }
  if (!PackageInstaller::handOver(path)) {
    app_core::QORVLog::error(QStringLiteral("the installer could not be started for ") + path);
    co_return;
  }
  if (_actions.exitApp) _actions.exitApp();
}

void UpgradeViewModel::setGlobalCacheInt(const QString& key, qint64 value) {
  if (window::inMainWindow()) {
    async::spawn(cache::GlobalCache::instance().setInt(key, value));
  } else {
    async::spawn(window::MainWindowMethods::setGlobalCacheInt(key, value));
  }
}

void UpgradeViewModel::exitApplication() {
  if (window::inMainWindow()) {
    QCoreApplication::exit(0);
    return;
  }
  // A sub-window quitting would only close itself: the main window exits,
  // and its children with it.
  async::spawn(window::MainWindowMethods::call(QStringLiteral("exit_app")));
}

}  // namespace qorvi::upgrade
