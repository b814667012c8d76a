#include "app/module/utils/webview/desktop_webview_page.h"

#include "app/core/window/sub_window_app_bar.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/widgets/layout/general_app_bar.h"
#include "app_theme/app_theme.h"
#include "navigator/navigator.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::webview {

DesktopWebviewPage::DesktopWebviewPage(QString webTitle, QString webUrl, QWidget* parent)
    : QWidget(parent), _webTitle(std::move(webTitle)), _webUrl(std::move(webUrl)) {
  setObjectName(QStringLiteral("DesktopWebviewPage"));
  theme::AppTheme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (window::WindowManager::instance().currentWindowId() != window::kMainWindowId) {
    _appBar = new window::SubWindowAppBar(QString(), true, {}, this);
  } else {
    const QPointer<DesktopWebviewPage> self(this);
    ui::GeneralAppBar::Options options;
    options.shadowColor = Qt::transparent;
    _appBar = new ui::GeneralAppBar(
        [self] {
          if (!self) return;
          if (navigator::Navigator* stack = navigator::Navigator::of(self.data())) stack->pop();
        },
        options, this);
  }
  column->addWidget(_appBar);
  _webView = new DesktopWebView(_webUrl.isEmpty() ? std::nullopt : std::optional<QString>(_webUrl), {}, {}, this);
  column->addWidget(_webView, 1);
}

void DesktopWebviewPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().background);
}

}  // namespace qorvi::webview
