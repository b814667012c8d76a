#include "app/module/_main/pages/small_pages/pdf_viewer.h"

#include "app/config/settings.h"
#include "app/core/utils/app_utils.h"
#include "app/module/utils/function/account_record_query.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/tab_layout_pages_style.h"
#include "async/spawn.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::main2 {

namespace {

constexpr qreal kZoomStep = 0.25;
constexpr qreal kMinZoom = 0.25;
constexpr qreal kMaxZoom = 4.0;

const theme::SmallPagesStyle& pageStyle() {
  static const theme::SmallPagesStyle s;
  return s;
}

// The broker's own API and trading hosts: only their documents get the
// trading session.
bool isBrokerDocument(const QUrl& url) {
  for (const QString& base : {config::Settings::baseUrl(), config::Settings::tradeBaseUrl()}) {
    const QUrl b(base);
    if (b.isValid() && !b.host().isEmpty() && url.scheme() == b.scheme() && url.host() == b.host() &&
        url.port(443) == b.port(443)) {
      return true;
    }
  }
  return false;
}

QToolButton* toolButton(const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

PdfViewer::PdfViewer(QString title, QString url, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _url(std::move(url)) {
  setObjectName(QStringLiteral("pdfViewer"));
  const theme::SmallPagesStyle& s = pageStyle();
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* tools = new QWidget(body);
  auto* row = new QHBoxLayout(tools);
  row->setContentsMargins(12, 4, 12, 4);
  _previous = toolButton(QStringLiteral("‹"), tools);
  _pageLabel = new ui::TextCommon(QString(), s.bodyPx, ui::ThemedColor::named(theme::ColorType::primaryText), tools);
  _next = toolButton(QStringLiteral("›"), tools);
  _zoomOut = toolButton(QStringLiteral("−"), tools);
  _zoomIn = toolButton(QStringLiteral("+"), tools);
  _save = toolButton(l10n::L10n::of(this).self_select_tab_save(), tools);
  row->addWidget(_previous);
  row->addWidget(_pageLabel);
  row->addWidget(_next);
  row->addStretch(1);
  row->addWidget(_zoomOut);
  row->addWidget(_zoomIn);
  row->addSpacing(12);
  row->addWidget(_save);
  column->addWidget(tools);

  auto* stackHost = new QWidget(body);
  auto* stack = new QStackedLayout(stackHost);
  _document = new QPdfDocument(this);
  _view = new QPdfView(stackHost);
  _view->setDocument(_document);
  _view->setPageMode(QPdfView::PageMode::MultiPage);
  _view->setZoomMode(QPdfView::ZoomMode::Custom);
  _view->setZoomFactor(1.0);
  _status = new ui::TextCommon(QString(), s.bodyPx, ui::ThemedColor::named(theme::ColorType::secondaryText), stackHost);
  auto* statusBox = new QWidget(stackHost);
  auto* statusColumn = new QVBoxLayout(statusBox);
  statusColumn->addWidget(_status, 0, Qt::AlignCenter);
  stack->addWidget(statusBox);
  stack->addWidget(_view);
  column->addWidget(stackHost, 1);

  ui::GeneralScaffold::Options frame;
  frame.title = _title;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _scaffold = new ui::GeneralScaffold(body, std::move(frame));
  outer->addWidget(_scaffold);

  connect(_previous, &QToolButton::clicked, this, [this] { previousPage(); });
  connect(_next, &QToolButton::clicked, this, [this] { nextPage(); });
  connect(_zoomIn, &QToolButton::clicked, this, [this] { zoomIn(); });
  connect(_zoomOut, &QToolButton::clicked, this, [this] { zoomOut(); });
  connect(_save, &QToolButton::clicked, this, [this] { async::spawn(saveCopy()); });
  connect(_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { refreshTools(); });
  connect(_view, &QPdfView::zoomFactorChanged, this, [this] { refreshTools(); });
  _stack = stack;
  l10n::L10nProvider::shared().listen(this, [this] {
    _save->setText(l10n::L10n::of(this).self_select_tab_save());
    setState(_state);
  });

  if (_url.isEmpty()) {
    setState(State::empty);
  } else {
    setState(State::loading);
    async::spawn(load());
  }
}

PdfViewer::~PdfViewer() {
  // The pages let go of the file before it goes.
  _view->setDocument(nullptr);
  _document->close();
}

int PdfViewer::currentPage() const { return _view->pageNavigator()->currentPage(); }
int PdfViewer::pageCount() const { return _state == State::shown ? _document->pageCount() : 0; }
qreal PdfViewer::zoom() const { return _view->zoomFactor(); }

QString PdfViewer::pageText() const {
  return pageCount() > 0 ? QStringLiteral("%1 / %2").arg(currentPage() + 1).arg(pageCount()) : QString();
}

QString PdfViewer::statusText() const { return _status->text(); }

void PdfViewer::goToPage(int page) {
  if (pageCount() == 0) return;
  const int to = std::clamp(page, 0, pageCount() - 1);
  _view->pageNavigator()->jump(to, QPointF(), _view->zoomFactor());
  refreshTools();
}

void PdfViewer::zoomIn() { _view->setZoomFactor(std::min(kMaxZoom, zoom() + kZoomStep)); }
void PdfViewer::zoomOut() { _view->setZoomFactor(std::max(kMinZoom, zoom() - kZoomStep)); }

QCoro::Task<bool> PdfViewer::saveCopy() {
  if (_state != State::shown) co_return false;
  QPointer<PdfViewer> self(this);
  const QString name = (_title.isEmpty() ? QStringLiteral("document") : _title) + QStringLiteral(".pdf");
  QCoro::Task<std::optional<QString>> asking = AppUtils::savePath(name, QStringLiteral("pdf"));
  const std::optional<QString> path = co_await std::move(asking);
  if (!self || !path) co_return false;
  co_return saveCopyTo(*path);
}

bool PdfViewer::saveCopyTo(const QString& path) const {
  if (_state != State::shown || _file.isEmpty() || path.isEmpty()) return false;
  if (QFile::exists(path) && !QFile::remove(path)) return false;
  return QFile::copy(_file, path);
}

QCoro::Task<void> PdfViewer::load() {
  QPointer<PdfViewer> self(this);
  const QUrl address(_url, QUrl::StrictMode);
  _files = std::make_unique<QTemporaryDir>();
  if (!address.isValid() || (address.scheme() != u"https" && address.scheme() != u"http") || !_files->isValid()) {
    setState(State::failed);
    co_return;
  }
  _file = _files->filePath(QStringLiteral("document.pdf"));
  const QString path = _file;
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  bool fetched = false;
  if (account && account->isLogin() && isBrokerDocument(address)) {
    QCoro::Task<bool> asking =
        module::function::downloadForCurrentAccount(_url, account->accountNo, std::nullopt, path, QStringLiteral("pdf"));
    fetched = co_await std::move(asking);
  } else {
    QCoro::Task<bool> asking = AppUtils::startDownloadFile(_url, path, false);
    fetched = co_await std::move(asking);
  }
  // A closed page drops the answer.
  if (!self) co_return;
  if (!fetched || _document->load(path) != QPdfDocument::Error::None || _document->pageCount() <= 0) {
    setState(State::failed);
    co_return;
  }
  setState(State::shown);
  goToPage(0);
}

void PdfViewer::setState(State state) {
  _state = state;
  const l10n::L10n texts = l10n::L10n::of(this);
  switch (state) {
    case State::empty: _status->setText(QString()); break;
    case State::loading: _status->setText(texts.newsTab_working_on_load()); break;
    case State::failed: _status->setText(texts.newsTab_load_failed()); break;
    case State::shown: _status->setText(QString()); break;
  }
  _stack->setCurrentIndex(state == State::shown ? 1 : 0);
  refreshTools();
}

void PdfViewer::refreshTools() {
  const bool shown = _state == State::shown;
  _pageLabel->setText(pageText());
  _previous->setEnabled(shown && currentPage() > 0);
  _next->setEnabled(shown && currentPage() + 1 < pageCount());
  _zoomOut->setEnabled(shown && zoom() > kMinZoom);
  _zoomIn->setEnabled(shown && zoom() < kMaxZoom);
  _save->setEnabled(shown);
}

}  // namespace qorvi::module::main2
