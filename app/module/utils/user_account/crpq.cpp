#include "app/module/utils/user_account/crpq.h"

#include "app/config/settings.h"
#include "app/config/statistic/click_events.h"
#include "app/core/controller/action_conventions.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "response_cache/cache_strategy.h"

#include <QPointer>
#include <memory>

namespace qorvi::module {

namespace {

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

constexpr qreal kDialogWidth = 400;
constexpr qreal kDialogBottomMargin = 100;
constexpr qreal kSkipWidth = 120;
constexpr qreal kActionWidth = 88;

// The prompt's open dialog, so that the web window's close can end it.
struct PromptHandle {
  ui::DialogContext dialog;
};

// Not closed by a tap beside it.
ui::ShowDialogOptions modalOptions(const QString& name) {
  ui::ShowDialogOptions options;
  options.barrierDismissible = false;
  options.name = name;
  return options;
}

// The "output" object of an answer; none when it is empty or missing.
std::optional<CrpqStatus> statusOf(const Json& payload) {
  const Json output = core::asMap(payload, "output");
  if (output.empty()) return std::nullopt;
  return CrpqStatus::fromJson(output);
}

}  // namespace

CrpqStatus CrpqStatus::fromJson(const Json& map) {
  CrpqStatus s;
  s.completedCrpq = core::asBool(map, "completedCrpq");
  s.forceToCompleteCrpq = core::asBool(map, "forceToCompleteCrpq");
  s.maxPopUpCount = core::asInt(map, "maxPopUpCount");
  s.needPromptToCompleteCrpq = core::asBool(map, "needPromptToCompleteCrpq");
  s.popUpCount = core::asInt(map, "popUpCount");
  s.accountNum = core::asString(map, "accountNum");
  s.showReminder = core::asBool(map, "showReminder");
  s.expiredDate = core::asString(map, "expiredDate");
  s.expiredDateTimestamp = core::asString(map, "expiredDateTimestamp");
  s.popMessage = core::asString(map, "popMessage");
  s.popUpType = core::asString(map, "popUpType");
  return s;
}

Json CrpqStatus::toJson() const {
  const auto t = [](const QString& s) { return s.toStdString(); };
  Json out = Json::object();
  out["completedCrpq"] = t(boolText(completedCrpq));
  out["forceToCompleteCrpq"] = t(boolText(forceToCompleteCrpq));
  out["maxPopUpCount"] = t(QString::number(maxPopUpCount));
  out["needPromptToCompleteCrpq"] = t(boolText(needPromptToCompleteCrpq));
  out["popUpCount"] = t(QString::number(popUpCount));
  out["accountNum"] = t(accountNum);
  out["showReminder"] = t(boolText(showReminder));
  out["expiredDate"] = t(expiredDate);
  out["expiredDateTimestamp"] = t(expiredDateTimestamp);
  out["popMessage"] = t(popMessage);
  out["popUpType"] = t(popUpType);
  return out;
}

qint64 CrpqStatus::remainingSkips() const { return std::max<qint64>(0, maxPopUpCount - popUpCount); }

QCoro::Task<core::Result<std::optional<CrpqStatus>, core::CError>> CrpqApi::getCRPQStatus() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  core::BrokerPostOptions options;
  options.customHeader =
      Json{{"Trade-Session", account ? account->tradeSession.value_or(QString()).toStdString() : std::string()}};
  options.data = Json{{"accountNo", account ? account->accountNo.toStdString() : std::string()}};
  options.cacheStrategy = response_cache::CacheStrategy::none(false);
  options.autoErrorToast = false;
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kPath, std::move(options));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  co_return core::Success<std::optional<CrpqStatus>>{statusOf(answer.success())};
}

QString CrpqWindow::pathFor(const std::optional<CrpqStatus>& status) {
  return status && status->isAssetInconsistent() ? kAssetMismatchPath : kPath;
}

QCoro::Task<void> CrpqWindow::show(QWidget* context, std::function<void()> onClose, std::optional<CrpqStatus> status) {
  const QString title = l10n::L10nHelper::l10n().function_crpq();
  const QString path = pathFor(status);
  QString url;
  QCoro::Task<void> asked = function::EntryCollect::requestGeneralToken(context, [&url, path](const QString& token) {
    url = function::EntryCollect::generateUrl(config::Settings::crpqUrl(), path, token);
  });
  co_await std::move(asked);
  if (url.isEmpty()) co_return;
  // The address carries a one-time token: the path only goes to the log.
  app_core::QORVLog::debug(QStringLiteral("crpq window path=%1").arg(path));
  webview::DesktopWebViewWindow::Options options;
  options.canResize = false;
  options.canChangeTitle = false;
  options.title = title;
  options.onClose = std::move(onClose);
  auto window = webview::DesktopWebViewWindow::create(QSizeF(kWidth, kHeight), std::move(url), kTag, std::move(options));
  QCoro::Task<void> opening = window->open();
  co_await std::move(opening);
}

QCoro::Task<bool> ExpirationReminderDialog::show(CrpqStatus status) {
  QWidget* context = controller::navigatorContext();
  if (!context) co_return false;
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  QCoro::Task<QVariant> shown = ui::showDialog(
      context,
      [texts, status](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        ui::QORVDialogOptions o;
        o.width = kDialogWidth;
        o.bottomMargin = kDialogBottomMargin;
        o.showCancel = false;
        o.content = texts.crpq_expired_reminder_title(status.expiredDate);
        o.actions.push_back(new ui::QORVDialogAction({.type = ui::QORVDialogActionType::cancel,
                                                      .text = texts.crpq_expired_reminder_cancel(),
                                                      .onPressed = [dialog] { dialog.pop(false); },
                                                      .width = kActionWidth,
                                                      .order = 2}));
        o.actions.push_back(new ui::QORVDialogAction({.type = ui::QORVDialogActionType::primary,
                                                      .text = texts.crpq_expired_reminder_ok(),
                                                      .onPressed = [dialog] { dialog.pop(true); },
                                                      .width = kActionWidth,
                                                      .order = 1,
                                                      .autofocus = true}));
        auto* box = new ui::QORVDialog(std::move(o), parent);
        box->setObjectName(QStringLiteral("crpq_reminder"));
        return box;
      },
      modalOptions(QStringLiteral("crpq_reminder")));
  const QVariant answer = co_await std::move(shown);
  co_return answer.metaType() == QMetaType::fromType<bool>() && answer.toBool();
}

QCoro::Task<bool> Crpq::showReminderDialog(CrpqStatus status) {
  if (!status.showReminder) co_return false;
  QCoro::Task<bool> shown = ExpirationReminderDialog::show(std::move(status));
  co_return co_await std::move(shown);
}

QCoro::Task<void> Crpq::processReminderDialog(CrpqStatus status, std::function<void()> reGetCRPQStatus,
                                              std::function<void()> onCancel) {
  QCoro::Task<bool> asked = showReminderDialog(status);
  if (co_await std::move(asked)) {
    QCoro::Task<void> opened = CrpqWindow::show(controller::navigatorContext(), std::move(reGetCRPQStatus));
    co_await std::move(opened);
  } else if (onCancel) {
    onCancel();
  }
}

QCoro::Task<void> Crpq::showUncompletedDialog(CrpqStatus status) {
  if (!status.needPromptToCompleteCrpq) co_return;
  QWidget* context = controller::navigatorContext();
  if (!context) co_return;
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  const bool force = status.forceToCompleteCrpq;
  auto handle = std::make_shared<PromptHandle>();
  // The compulsory prompt closes once the broker no longer asks for it.
  std::function<void()> onClose = [handle, force] {
    if (!force) return;
    async::spawn([handle]() -> QCoro::Task<void> {
      QCoro::Task<core::Result<std::optional<CrpqStatus>, core::CError>> asked = CrpqApi::getCRPQStatus();
      const auto again = co_await std::move(asked);
      if (again.isSuccess() && again.success() && !again.success()->needPromptToCompleteCrpq) {
        (void)handle->dialog.pop(true);
      }
    });
  };
  QCoro::Task<QVariant> shown = ui::showDialog(
      context,
      [texts, status, force, handle, onClose](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        handle->dialog = dialog;
        ui::QORVDialogOptions o;
        o.width = kDialogWidth;
        o.bottomMargin = kDialogBottomMargin;
        o.type = ui::DialogActionType::tips;
        o.content = status.popMessage;
        o.showCancel = false;
        o.showClose = !force;
        o.actions.push_back(new ui::QORVDialogAction(
            {.type = ui::QORVDialogActionType::cancel,
             .text = texts.crpq_force_dialog_cancel(status.remainingSkips(), status.maxPopUpCount),
             .onPressed =
                 [dialog] {
                   dialog.pop(false);
                   (void)config::statistic::ClickEvents::crpqPopIgnore().report();
                 },
             .width = kSkipWidth,
             .enabled = !force,
             .order = 2}));
        o.actions.push_back(new ui::QORVDialogAction(
            {.type = ui::QORVDialogActionType::primary,
             .text = texts.crpq_force_dialog_ok(),
             .onPressed =
                 [dialog, force, status, onClose] {
                   try {
                     (void)config::statistic::ClickEvents::toCrpq().report();
                   } catch (const std::exception& e) {
                     app_core::QORVLog::error(QStringLiteral("crpq: report failed: ") + QString::fromUtf8(e.what()));
                   }
                   if (!force) dialog.pop(true);
                   async::spawn(CrpqWindow::show(controller::navigatorContext(), onClose, status));
                 },
             .width = kActionWidth,
             .order = 1,
             .autofocus = true}));
        auto* box = new ui::QORVDialog(std::move(o), parent);
        box->setObjectName(QStringLiteral("crpq_prompt"));
        return box;
      },
      modalOptions(QStringLiteral("crpq_prompt")));
  (void)co_await std::move(shown);
}

QCoro::Task<void> Crpq::showCRPQStatusDialog() {
  QCoro::Task<core::Result<std::optional<CrpqStatus>, core::CError>> asked = CrpqApi::getCRPQStatus();
  const auto result = co_await std::move(asked);
  if (result.isFailure() || !result.success()) co_return;
  const CrpqStatus status = *result.success();
  if (!status.needPromptToCompleteCrpq) {
    QCoro::Task<void> reminded = processReminderDialog(status);
    co_await std::move(reminded);
    co_return;
  }
  if (status.isAssetInconsistent() && status.showReminder) {
    // Runs on its own: the sequence after the login goes on.
    async::spawn(processReminderDialog(
        status,
        [] {
          async::spawn([]() -> QCoro::Task<void> {
            QCoro::Task<core::Result<std::optional<CrpqStatus>, core::CError>> again = CrpqApi::getCRPQStatus();
            const auto next = co_await std::move(again);
            if (next.isSuccess() && next.success() && next.success()->isAssetInconsistent()) {
              co_await showUncompletedDialog(*next.success());
            }
          });
        },
        [status] { async::spawn(showUncompletedDialog(status)); }));
    co_return;
  }
  QCoro::Task<void> prompted = showUncompletedDialog(status);
  co_await std::move(prompted);
}

}  // namespace qorvi::module
