// The state behind the upgrade page: the offer, the download state and path,
// the downloader and the progress stream (replays its latest value; 0 first).
// The button actions report their click events and then download, install,
// skip, remind later, close or quit.
#pragma once

#include "app/module/main/upgrade/app_package_downloader.h"
#include "app/module/main/upgrade/app_upgrade_model.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/replay_latest_subject.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace qorvi::l10n {
class L10n;
}
namespace qorvi::clock {
class Clock;
}

namespace qorvi::upgrade {

enum class UpgradeDownloadState { notDownloaded, downloading, didDownloaded };

class UpgradeViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // What the page's actions do beyond the view model; the defaults act for
  // real (the main window's cache or its window method, the window manager,
  // the application's exit, the toast). The forced dialog installs its own
  // close, so closing pops the dialog and never the main window.
  struct Actions {
    std::function<void()> closeWindow;
    std::function<void()> exitApp;
    std::function<void(const QString& key, qint64 value)> setGlobalCacheInt;
    std::function<void(const QString& text)> toast;
  };

  explicit UpgradeViewModel(AppUpgradeModel offer, QObject* parent = nullptr);

  [[nodiscard]] Actions& actions() { return _actions; }
  void setClock(clock::Clock* clock) { _clock = clock; }
  // Texts are resolved against this widget's locale.
  void setContext(QWidget* context) { _context = context; }

  [[nodiscard]] const AppUpgradeModel& offer() const { return _offer; }
  [[nodiscard]] UpgradeDownloadState downloadState() const { return *_state; }
  [[nodiscard]] QString filePath() const { return *_filePath; }
  [[nodiscard]] streams::ReplayLatestSubject<double>& progress() { return _progress; }
  [[nodiscard]] double latestProgress() const { return _latestProgress; }
  [[nodiscard]] AppPackageDownloader& downloader() { return _downloader; }
  [[nodiscard]] bool verifying() const { return _verifying; }

  [[nodiscard]] QString title(const l10n::L10n& l10n) const;
  [[nodiscard]] QString subtitle(const l10n::L10n& l10n) const;
  [[nodiscard]] QString leftButtonText(const l10n::L10n& l10n) const;
  [[nodiscard]] QString rightButtonText(const l10n::L10n& l10n) const;
  [[nodiscard]] bool showsReleaseNotes() const {
    return _offer.isReminderUpgrade() && *_state == UpgradeDownloadState::notDownloaded;
  }
  [[nodiscard]] bool showsLeftButton() const { return _offer.offersUpgrade(); }

  void onTapRight();
  void onTapLeft();
  void startDownload();
  // Verifies, hands the package over and quits; a failed check deletes the
  // package and goes back to the first state.
  QCoro::Task<void> install();

  [[nodiscard]] static QString createFileName(qint64 versionNumber);
  // In the main window the global cache directly, in a sub-window its method.
  static void setGlobalCacheInt(const QString& key, qint64 value);
  // The main window exits with 0; a sub-window asks it to ("exit_app").
  static void exitApplication();

private:
  void setState(UpgradeDownloadState state);
  void addProgress(double percent);
  [[nodiscard]] QString url() const { return _offer.downloadUrl.value_or(QString()); }
  void close();

  AppUpgradeModel _offer;
  view_model::ValueState<UpgradeDownloadState> _state = state(UpgradeDownloadState::notDownloaded);
  view_model::ValueState<QString> _filePath = state(QString());
  streams::ReplayLatestSubject<double> _progress{0.0};
  double _latestProgress = 0.0;
  AppPackageDownloader _downloader;
  Actions _actions;
  clock::Clock* _clock = nullptr;
  QPointer<QWidget> _context;
  bool _verifying = false;
};

}  // namespace qorvi::upgrade
