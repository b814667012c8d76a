#include "app/module/utils/webview/in_app/stealth_web_view.h"

#include "app/module/utils/base/html_page.h"
#include "app/module/utils/webview/in_app/html_page_bar.h"
#include "app/module/utils/webview/in_app/in_app_web_view.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::webview {

StealthWebView::StealthWebView(QString injectHtml, QString webTitle, QWidget* parent)
    : QWidget(parent), _injectHtml(std::move(injectHtml)), _webTitle(std::move(webTitle)) {
  setObjectName(QStringLiteral("StealthWebView"));
  theme::AppTheme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = new HtmlPageBar(_webTitle, false, this);
  column->addWidget(_bar);
  InAppWebViewSettings settings;
  settings.html = htmlPageWrapper(_injectHtml);
  _webView = new InAppWebView(std::move(settings), {}, this);
  column->addWidget(_webView, 1);
}

void StealthWebView::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().background);
}

}  // namespace qorvi::webview
