#include "app/module/utils/webview/in_app/in_app_web_view.h"

#include "app_theme/app_theme.h"
#include "webview/bridge_answer.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QPainter>

namespace qorvi::webview {

void InAppWebViewController::addJavaScriptHandler(const QString& name, InAppJavaScriptHandler handler) {
  _handlers[name] = std::move(handler);
}

QStringList InAppWebViewController::handlerNames() const {
  QStringList names;
  for (const auto& entry : _handlers) names.append(entry.first);
  return names;
}

QCoro::Task<Json> InAppWebViewController::callHandler(QString pageUrl, QString name, Json arguments) {
  if (!WebViewDomainWhiteListManager::match(pageUrl)) co_return bridgeRefusal(QString::fromLatin1(kNoPermission));
  const auto it = _handlers.find(name);
  if (it == _handlers.end()) co_return bridgeRefusal(QString::fromLatin1(kNotImplemented));
  const InAppJavaScriptHandler handler = it->second;
  co_return co_await handler(std::move(arguments));
}

QCoro::Task<void> InAppWebViewController::reload() { co_return; }

QCoro::Task<void> InAppWebViewController::evaluateJavascript(QString) { co_return; }

InAppWebView::InAppWebView(InAppWebViewSettings settings, InAppWebViewEvents events, QWidget* parent)
    : QWidget(parent), _settings(std::move(settings)), _events(std::move(events)) {
  setObjectName(QStringLiteral("InAppWebView"));
  theme::AppTheme::repaintOnChange(this);
}

void InAppWebView::loadData(QString html) { _settings.html = std::move(html); }

QString InAppWebView::unsupportedNotice() {
  return QStringLiteral("The in-app web view is not supported on this platform");
}

QSize InAppWebView::sizeHint() const { return {320, 160}; }

void InAppWebView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(theme::AppTheme::of(this).color().secondaryText);
  p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, unsupportedNotice());
}

}  // namespace qorvi::webview
