#include "app/module/utils/webview/in_app/doc_detail_web_view.h"

#include "app/module/utils/base/html_page.h"
#include "app/module/utils/webview/in_app/html_page_bar.h"
#include "app/module/utils/webview/in_app/in_app_web_view.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::webview {

namespace {

DocDetailDocuments& documents() {
  static DocDetailDocuments source;
  return source;
}

}  // namespace

void DocDetailWebView::setDocuments(DocDetailDocuments source) { documents() = std::move(source); }

DocDetailWebView::DocDetailWebView(QString documentConfigId, QWidget* parent)
    : QWidget(parent), _documentConfigId(std::move(documentConfigId)) {
  setObjectName(QStringLiteral("DocDetailWebView"));
  theme::AppTheme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = new HtmlPageBar(QString(), true, this);
  column->addWidget(_bar);
  InAppWebViewSettings settings;
  settings.html = htmlPageWrapper(QString());
  _webView = new InAppWebView(std::move(settings), {}, nullptr);
  const QPointer<DocDetailWebView> self(this);
  module::finance::LoadStatusView::Options options;
  options.retry = [self] {
    if (self) async::spawn(self->loadDocData());
  };
  options.background = theme::AppTheme::of(this).color().background;
  _status = new module::finance::LoadStatusView(module::finance::LoadStatus::loading, _webView, std::move(options),
                                                this);
  column->addWidget(_status, 1);
  async::spawn(loadDocData());
}

module::finance::LoadStatus DocDetailWebView::loadStatus() const { return _status->status(); }

QCoro::Task<void> DocDetailWebView::loadDocData() {
  const QPointer<DocDetailWebView> self(this);
  const QString id = _documentConfigId;
  if (documents().fetchDocConfig) {
    try {
      co_await documents().fetchDocConfig(id);
    } catch (const std::exception&) {
      // The manager's fallback document is shown instead.
    }
  }
  if (!self) co_return;
  self->_status->setStatus(module::finance::LoadStatus::success);
  self->showDocument();
}

void DocDetailWebView::showDocument() {
  const l10n::L10nProvider* provider = state::maybeRead<l10n::L10nProvider>(this);
  const l10n::AppLocale& locale = (provider != nullptr ? *provider : l10n::L10nProvider::shared()).locale();
  std::optional<DocumentText> doc;
  if (documents().getTargetDocConfig) {
    doc = documents().getTargetDocConfig(_documentConfigId, locale.languageCode, locale.countryCode);
  }
  const theme::CustomColor& color = theme::AppTheme::of(this).color();
  const DocumentColors colors{color.secondaryText, color.primaryText, color.background};
  _docHtml = injectDocumentHtml(doc && doc->content ? *doc->content : QString(), colors);
  _docTitle = doc && doc->title ? *doc->title : QString();
  _bar->setTitle(_docTitle);
  _webView->loadData(htmlPageWrapper(_docHtml));
  update();
}

void DocDetailWebView::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().background);
}

}  // namespace qorvi::webview
