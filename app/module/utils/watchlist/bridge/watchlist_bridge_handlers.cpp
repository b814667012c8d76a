#include "app/module/utils/watchlist/bridge/watchlist_bridge_handlers.h"

#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <QPointer>
#include <QWidget>
#include <chrono>

namespace qorvi::module::watchlist {

namespace {

using namespace std::chrono_literals;
using Ctrl = std::shared_ptr<webview::CefWebViewController>;

Json reply(int status, const QString& message, std::optional<bool> inFavor = std::nullopt) {
  Json out{{"status", status}, {"message", json::str(message)}};
  if (inFavor) out["isInFavor"] = *inFavor;
  return out;
}

// The pointer position of the second parameter, in window coordinates; none
// when the parameter is not JSON text of an object.
std::optional<QPoint> chooserOffset(const Json& params, QWidget* context) {
  if (params.size() < 2) return QPoint();
  if (!params[1].is_string()) return std::nullopt;
  const std::optional<Json> decoded = json::parse(params[1].get<std::string>());
  if (!decoded || !decoded->is_object()) return std::nullopt;
  const Json cursor = decoded->value("cursor", Json::object());
  const auto number = [&cursor](const char* key) {
    const auto it = cursor.is_object() ? cursor.find(key) : cursor.end();
    return it != cursor.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  const QPoint origin = context ? context->mapTo(context->window(), QPoint()) : QPoint();
  return origin + QPoint(static_cast<int>(number("x")), static_cast<int>(number("y")));
}

}  // namespace

void registerWatchlistBridgeHandlers() {
  webview::JsHandlers::registerHandler(QStringLiteral("is_favorite"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    const l10n::L10n t{};
    if (!params.is_array() || params.empty()) co_return reply(0, t.tradeTab_unknown_error());
    if (!params[0].is_string()) co_return reply(0, t.tradeTab_parse_params_error());
    const QString id = json::qstr(params[0]);
    const bool in = WatchlistManager::shared().containAsset(id);
    co_return reply(1, id + u' ' + (in ? t.tradeTab_added_optional() : t.tradeTab_not_added_optional()), in);
  });

  webview::JsHandlers::registerHandler(
      QStringLiteral("toggle_favorite"), [](QWidget* context, Ctrl, Json params) -> QCoro::Task<Json> {
        const l10n::L10n t{};
        if (!providers::UserManager::shared().isLogin()) {
          async::spawn([]() -> QCoro::Task<void> {
            QCoro::Task<bool> login = providers::UserManager::userLogin();
            co_await std::move(login);
          }());
          co_return reply(0, t.tradeTab_need_login());
        }
        if (!params.is_array() || params.empty()) co_return reply(0, t.tradeTab_unknown_error());
        const std::optional<QPoint> offset = params[0].is_string() ? chooserOffset(params, context) : std::nullopt;
        if (!offset) {
          app_core::QORVLog::debug(QStringLiteral("参数解析错误"));
          co_return reply(0, t.tradeTab_parse_params_error());
        }
        const QString id = json::qstr(params[0]);
        const QPointer<QWidget> guard(context);
        if (WatchlistManager::shared().containAsset(id)) {
          QCoro::Task<bool> removed =
              WatchListProcedureExtension::removeWatchlist(guard.data(), {id}, {.showToast = false});
          if (!co_await std::move(removed)) co_return reply(0, t.tradeTab_unknown_error());
          ui::QORVLoading::showSuccess(t.selfTab_groupManageToastFavorRemoved(), {.duration = 2000ms});
          co_return reply(1, t.tradeTab_delete_from_self(id), false);
        }
        QCoro::Task<bool> added =
            WatchListProcedureExtension::addWatchlist(guard.data(), {id}, {.groupChooseOffset = *offset});
        if (!co_await std::move(added)) co_return reply(0, t.tradeTab_unknown_error());
        co_return reply(1, t.tradeTab_add_to_self(id), true);
      });
}

}  // namespace qorvi::module::watchlist
