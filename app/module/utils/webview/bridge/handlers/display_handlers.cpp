#include "app/module/utils/webview/bridge/handlers/display_handlers.h"

#include "app/module/utils/webview/bridge/web_view_agent.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"

namespace qorvi::webview {

namespace {

using Ctrl = std::shared_ptr<CefWebViewController>;

const QString kParseError = QStringLiteral("参数解析错误");

}  // namespace

void registerDisplayHandlers() {
  JsHandlers::registerHandler(QStringLiteral("theme_mode"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    co_return bridgeStatusReply(1, l10n::L10n().tradeTab_get_theme_success(),
                                Json{{"theme", getThemeType().toStdString()}});
  });
  JsHandlers::registerHandler(QStringLiteral("lang_mode"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    co_return bridgeStatusReply(1, l10n::L10n().tradeTab_get_language_success(),
                                Json{{"lang", getLangType().toStdString()}});
  });
  JsHandlers::registerHandler(QStringLiteral("raise_color_reverse"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    const bool reversed = theme::AppTheme::instance().raiseFallReverseSetting().value_or(false);
    Json reply = bridgeStatusReply(
        1, QStringLiteral("当前颜色为：") + (reversed ? QStringLiteral("红涨绿跌") : QStringLiteral("绿涨红跌")));
    reply["colorReverse"] = reversed;
    co_return reply;
  });
  JsHandlers::registerHandler(QStringLiteral("log"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    if (!params.is_array() || params.empty()) throw BridgeParameterError("log needs a text");
    const Json& first = params.at(0);
    const QString text = first.is_string() ? json::qstr(first) : QString::fromStdString(json::dump(first));
    app_core::QORVLog::debug(QStringLiteral("H5: ") + text);
    co_return Json();
  });
  JsHandlers::registerHandler(QStringLiteral("toast_message"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    if (params.is_array() && !params.empty() && params.at(0).is_string()) {
      ui::QORVLoading::showInfo(json::qstr(params.at(0)));
    } else {
      app_core::QORVLog::debug(kParseError);
    }
    co_return bridgeStatusReply(1, l10n::L10n().tradeTab_pop_success());
  });
}

}  // namespace qorvi::webview
