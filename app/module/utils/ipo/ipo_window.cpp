#include "app/module/utils/ipo/ipo_window.h"

#include "app/core/window/window_manager.h"
#include "app/module/utils/ipo/after_login_flow.h"
#include "app/module/utils/ipo/ipo_window_method.h"
#include "app/providers/account_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "async/delay.h"
#include "async/spawn.h"

#include <QElapsedTimer>
#include <exception>

namespace qorvi::module {

namespace {

constexpr std::chrono::milliseconds kAnnouncePoll{50};

// The last window step of this engine; the next one waits for it.
async::SharedFuture<void>& lastStep() {
  static async::SharedFuture<void> step;
  return step;
}

// Opens the gate of the next call however this one ends.
struct StepDone {
  async::Completer<void> completer;
  ~StepDone() { completer.complete(); }
};

// True once the current account is signed in for trading, asking for the
// login when it is not; after a fresh login, once its pop-ups are done.
QCoro::Task<bool> ensureTradeLogin() {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  if (accounts.isAccountLogin()) co_return true;
  QCoro::Task<bool> login = providers::AccountManager::tradeLogin(accounts.account());
  co_await std::move(login);
  if (!accounts.isAccountLogin()) co_return false;
  QCoro::Task<void> flow = AfterLoginFlow::wait();
  co_await std::move(flow);
  co_return true;
}

// Until the window made as `id` has announced itself (or is gone, or took
// too long): only then do the registry's lookups find it.
QCoro::Task<void> untilAnnounced(qint64 id) {
  window::WindowManager& manager = window::WindowManager::instance();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < IPOWindow::kAnnounceTimeout.count()) {
    QCoro::Task<bool> checked = manager.isWindowOpen(IPOWindow::kType);
    if (co_await std::move(checked)) co_return;
    if (!manager.isSubWindow()) {
      QCoro::Task<QList<qint64>> live = manager.channel().subWindowIds();
      if (!(co_await std::move(live)).contains(id)) co_return;
    }
    QCoro::Task<void> pause = async::delay(kAnnouncePoll);
    co_await std::move(pause);
  }
  app_core::QORVLog::warning(QStringLiteral("ipo window: %1 did not announce itself").arg(id));
}

QCoro::Task<void> openOrFront(Json arguments, IPOWindow::OnOpen onOpen) {
  window::WindowManager& manager = window::WindowManager::instance();
  QCoro::Task<bool> checked = manager.isWindowOpen(IPOWindow::kType);
  if (co_await std::move(checked)) {
    QCoro::Task<void> raised = window::WindowManager::bringToFront(IPOWindow::kType);
    co_await std::move(raised);
    if (onOpen) {
      QCoro::Task<void> redirected = onOpen();
      co_await std::move(redirected);
    }
    co_return;
  }
  QCoro::Task<qint64> opening = manager.openWindow(IPOWindow::kType, std::move(arguments), IPOWindow::windowOptions());
  const qint64 id = co_await std::move(opening);
  QCoro::Task<void> announced = untilAnnounced(id);
  co_await std::move(announced);
}

}  // namespace

window::WindowOptions IPOWindow::windowOptions() {
  window::WindowOptions options;
  options.size = kSize;
  options.minimumSize = kSize;
  options.maximumSize = kMaximumSize;
  options.center = true;
  options.fullScreenable = false;
  options.resizable = true;
  return options;
}

Json IPOWindow::centerArguments(std::optional<int> tabIndex) {
  Json arguments{{"type", kType.toStdString()}};
  if (tabIndex) arguments["tabIndex"] = *tabIndex;
  return arguments;
}

Json IPOWindow::applyArguments(const QString& stockCode, const quote::ipo::AvailableItem& availableItem) {
  return Json{{"type", kType.toStdString()},
              {"entryType", "apply"},
              {"stockCode", stockCode.toStdString()},
              {"availableItem", availableItem.toJson()}};
}

Json IPOWindow::recordArguments(const QString& orderNumber, const QString& stockCode, const QString& stockName) {
  return Json{{"type", kType.toStdString()},
              {"entryType", "record"},
              {"orderNumber", orderNumber.toStdString()},
              {"stockName", stockName.toStdString()},
              {"stockCode", stockCode.toStdString()}};
}

QCoro::Task<void> IPOWindow::showCenter(bool force, std::optional<int> tabIndex) {
  OnOpen onOpen;
  if (force) {
    onOpen = [tabIndex]() -> QCoro::Task<void> {
      QCoro::Task<Json> sent = IPOWindowMethod::toCenter(tabIndex);
      co_await std::move(sent);
    };
  }
  async::spawn(_show(json::toQString(centerArguments(tabIndex)), std::move(onOpen)));
  co_return;
}

QCoro::Task<void> IPOWindow::showApply(QString stockCode, quote::ipo::AvailableItem availableItem) {
  QString arguments = json::toQString(applyArguments(stockCode, availableItem));
  QCoro::Task<void> shown =
      _show(std::move(arguments), [stockCode, availableItem]() -> QCoro::Task<void> {
        QCoro::Task<Json> sent = IPOWindowMethod::toApply(availableItem, stockCode);
        co_await std::move(sent);
      });
  co_await std::move(shown);
}

QCoro::Task<void> IPOWindow::showRecodeDetail(QString orderNumber, QString stockCode, QString stockName) {
  QString arguments = json::toQString(recordArguments(orderNumber, stockCode, stockName));
  QCoro::Task<void> shown =
      _show(std::move(arguments), [orderNumber, stockCode, stockName]() -> QCoro::Task<void> {
        QCoro::Task<Json> sent = IPOWindowMethod::toRecordDetail(orderNumber, stockCode, stockName);
        co_await std::move(sent);
      });
  co_await std::move(shown);
}

QCoro::Task<void> IPOWindow::_show(QString argsJson, OnOpen onOpen) {
  try {
    QCoro::Task<bool> signedIn = ensureTradeLogin();
    if (!co_await std::move(signedIn)) co_return;
    const async::SharedFuture<void> previous = lastStep();
    StepDone done;
    lastStep() = done.completer.future();
    if (previous.isValid() && !previous.isCompleted()) co_await previous;
    std::optional<Json> arguments = json::parse(argsJson.toUtf8());
    if (!arguments || !arguments->is_object()) arguments = centerArguments(std::nullopt);
    QCoro::Task<void> stepped = openOrFront(std::move(*arguments), std::move(onOpen));
    co_await std::move(stepped);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("ipo window: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace qorvi::module
