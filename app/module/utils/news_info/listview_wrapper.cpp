#include "app/module/utils/news_info/listview_wrapper.h"

#include "app/module/utils/news_info/info_row_list.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::news_info {

using quotes::AssetDetailLoadMoreBegin;
using quotes::AssetDetailLoadMoreEnd;
using quotes::AssetDetailLoadMoreError;
using quotes::AssetDetailLoadMoreHidden;
using quotes::AssetDetailLoadMoreNoData;
using quotes::QuoteUtils;

namespace {

constexpr int kPagingPictureWidth = 100;
constexpr int kPagingTextPixelSize = 12;
constexpr int kPagingFailedGap = 20;
constexpr int kPagingSpinnerTop = 65;
constexpr qreal kPagingSpinnerRadius = 10;
constexpr qreal kRowDividerHeight = 0.4;
constexpr qreal kRowDividerIndent = 12;

// One row on the theme's background, with the divider under it when asked.
class PagedRowBox final : public QWidget {
public:
  PagedRowBox(QWidget* row, bool divider) : _divider(divider) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (row) layout->addWidget(row);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AppTheme& t = theme::AppTheme::of(this);
    QPainter p(this);
    p.fillRect(rect(), t.color().contentBackground);
    if (!_divider) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(kRowDividerIndent, height() - kRowDividerHeight, width() - kRowDividerIndent, kRowDividerHeight),
               t.color().primaryDivider);
  }

private:
  bool _divider;
};

int pagedRowHeight(qreal extent) { return std::max(0, int(std::lround(extent))); }

}  // namespace

// --- ListViewWrapperBase

ListViewWrapperBase::ListViewWrapperBase(Options options, QObject* parent)
    : ui::SliverGroup(parent), _options(std::move(options)) {
  // The header or the first rows, then the lazy rest.
  addSection(nullptr);
  addSection(nullptr);
}

ListViewWrapperBase::~ListViewWrapperBase() {
  _loadBusHandler.cancel();
  // Answers still in flight report nothing once the frame is gone.
  _fetches.invalidate();
  // Placed in the host's viewport, which outlives the sections.
  if (_region) _region->deleteLater();
}

void ListViewWrapperBase::start() {
  async::spawn(onFetchData(true));
  _loadBusHandler = QuoteUtils::instance().eventBus().on<AssetDetailLoadMoreBegin>(
      [this](const AssetDetailLoadMoreBegin& event) {
        if (event.tab != _options.tab) return;
        async::spawn(onFetchData(false));
      });
}

QCoro::Task<bool> ListViewWrapperBase::onFetchData(bool refresh) {
  if (!_options.fetch) co_return true;
  if (!refresh && _fetching) co_return true;
  const async::Generation::Ticket ticket = _fetches.next();
  _fetching = true;
  const async::Alive alive = async::guard(this);
  QPointer<ListViewWrapperBase> self(this);
  ResultCallback onResult = [self, ticket](PagingStatus status, bool hasItems) {
    if (!self || !ticket.isCurrent()) return;
    self->report(status, hasItems);
  };
  PagingStatus status = PagingStatus::failed;
  try {
    QCoro::Task<PagingStatus> fetch = _options.fetch(refresh, std::move(onResult));
    status = co_await std::move(fetch);
  } catch (...) {
    if (alive.isAlive() && ticket.isCurrent()) _fetching = false;
    throw;
  }
  if (alive.isAlive() && ticket.isCurrent()) _fetching = false;
  co_return status != PagingStatus::failed;
}

void ListViewWrapperBase::report(PagingStatus status, bool hasItems) const {
  streams::EventBus& bus = QuoteUtils::instance().eventBus();
  const AssetDetailTab tab = _options.tab;
  if (status == PagingStatus::noMore) {
    if (hasItems) {
      bus.fire(AssetDetailLoadMoreNoData(tab));
    } else {
      bus.fire(AssetDetailLoadMoreHidden(tab));
    }
  } else if (status == PagingStatus::failed) {
    bus.fire(AssetDetailLoadMoreError(tab));
  } else {
    bus.fire(AssetDetailLoadMoreEnd(tab));
  }
}

ui::SliverList* ListViewWrapperBase::lazyList() const { return qobject_cast<ui::SliverList*>(section(1)); }

ui::CaptureDetector* ListViewWrapperBase::captured(QWidget* child) {
  return new ui::CaptureDetector(child, {.enabled = _options.captureIndex.has_value(),
                                         .controller = _options.captureController,
                                         .index = _options.captureIndex.value_or(0)});
}

QWidget* ListViewWrapperBase::buildRow(int index) {
  ++_rowBuilds;
  auto* box = new PagedRowBox(buildItem(index), _options.showDivider && index < _count - 1);
  box->setFixedHeight(pagedRowHeight(itemExtent(index)));
  return box;
}

void ListViewWrapperBase::rebuild(int count, PagingStatus status) {
  _count = std::max(0, count);
  _options.status = status;
  _header = nullptr;
  if (_region) _region->deleteLater();
  if (_count == 0) {
    QPointer<ListViewWrapperBase> self(this);
    _header = new PagingStatusHeader(status, [self] {
      if (self) async::spawn(self->onFetchData(true));
    });
    _header->setFixedHeight(kHeaderHeight);
    _region = captured(_header);
    _region->setFixedHeight(kHeaderHeight);
    replaceSection(0, new ui::SliverBox(_region));
    replaceSection(1, nullptr);
    return;
  }
  if (paintsRows()) {
    // One painted list for the captured first rows, one for the rest.
    const int inBlock = std::min(_count, kBlockRows);
    QWidget* block = paintedRows(0, inBlock);
    _region = captured(block);
    _region->setFixedHeight(block->height());
    replaceSection(0, new ui::SliverBox(_region));
    replaceSection(1, _count > kBlockRows ? new ui::SliverBox(paintedRows(kBlockRows, _count)) : nullptr);
    return;
  }
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const int inBlock = std::min(_count, kBlockRows);
  int height = 0;
  for (int i = 0; i < inBlock; ++i) {
    QWidget* row = buildRow(i);
    height += row->height();
    layout->addWidget(row);
  }
  column->setFixedHeight(height);
  _region = captured(column);
  _region->setFixedHeight(height);
  replaceSection(0, new ui::SliverBox(_region));
  if (_count <= kBlockRows) {
    replaceSection(1, nullptr);
    return;
  }
  // Rows past the tenth: built by index as they come near the view, never captured.
  replaceSection(1, new ui::SliverList(
                        _count - kBlockRows,
                        [this](int i) { return qreal(pagedRowHeight(itemExtent(i + kBlockRows))); },
                        [this](int i) { return buildRow(i + kBlockRows); }));
}

QWidget* ListViewWrapperBase::paintedRows(int from, int to) {
  std::vector<InfoRowList::Row> rows;
  rows.reserve(std::size_t(std::max(0, to - from)));
  for (int i = from; i < to; ++i) {
    ++_rowBuilds;
    rows.push_back({rowContent(i), pagedRowHeight(itemExtent(i))});
  }
  QPointer<ListViewWrapperBase> self(this);
  return new InfoRowList(from, std::move(rows), _options.showDivider, [self](int index) {
    if (self) self->tapRow(index);
  });
}

// --- PagingStatusHeader

PagingStatusHeader::PagingStatusHeader(PagingStatus status, std::function<void()> retry, QWidget* parent)
    : QWidget(parent), _status(status), _retry(std::move(retry)) {
  theme::AppTheme::repaintOnChange(this);
  if (_status != PagingStatus::noMore && _status != PagingStatus::failed) {
    _spinner = new ui::LoadingIndicator(kPagingSpinnerRadius, this);
  }
  if (_status == PagingStatus::failed) setCursor(Qt::PointingHandCursor);
}

QString PagingStatusHeader::imagePath() const {
  if (_status == PagingStatus::noMore) return QStringLiteral("assets/images/[theme]/empty.png");
  if (_status == PagingStatus::failed) return QStringLiteral("assets/images/[theme]/error_box.png");
  return {};
}

QString PagingStatusHeader::text() const {
  const l10n::L10n t{};
  if (_status == PagingStatus::noMore) return t.quotes_asset_info_no_more_data();
  if (_status == PagingStatus::failed) return t.quotes_profile_info_load_failed_retry();
  return {};
}

QSize PagingStatusHeader::sizeHint() const { return {kPagingPictureWidth, ListViewWrapperBase::kHeaderHeight}; }

void PagingStatusHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_spinner) _spinner->move((width() - _spinner->width()) / 2, kPagingSpinnerTop);
}

void PagingStatusHeader::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.fillRect(rect(), t.color().contentBackground);
  if (_spinner) return;
  QFont f = font();
  f.setPixelSize(kPagingTextPixelSize);
  const QFontMetrics fm(f);
  const QPixmap picture(t.assets(imagePath()));
  const QSize size = picture.isNull() ? QSize(kPagingPictureWidth, 0)
                                      : picture.size().scaled(kPagingPictureWidth, 10 * kPagingPictureWidth, Qt::KeepAspectRatio);
  const int gap = _status == PagingStatus::failed ? kPagingFailedGap : 0;
  const int total = gap + size.height() + fm.height() + gap;
  // The empty notice is centred; the failure notice keeps 20 above and below.
  int y = _status == PagingStatus::failed ? gap : (height() - total) / 2;
  if (!picture.isNull()) p.drawPixmap(QRect(QPoint((width() - size.width()) / 2, y), size), picture);
  y += size.height();
  p.setFont(f);
  p.setPen(t.color().secondaryText);
  p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignCenter, text());
}

void PagingStatusHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (_status == PagingStatus::failed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // Copied: the refetch may rebuild the frame and drop this header.
    const std::function<void()> retry = _retry;
    if (retry) retry();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qorvi::module::news_info
