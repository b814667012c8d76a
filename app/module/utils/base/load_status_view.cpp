#include "app/module/utils/base/load_status_view.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace qorvi::module::finance {

namespace {

constexpr int kAreaHeight = 200;
constexpr int kImageSize = 100;
constexpr int kTextGap = 8;
constexpr qreal kSpinnerRadius = 10;

// The picture centred above the text, both in the middle of `area`.
void paintNotice(QPainter& p, const QWidget* w, const QRect& area, const QString& imagePath, const QString& text) {
  const theme::AppTheme& t = theme::AppTheme::of(w);
  // The pictures are resources: a bare "assets/…" path is looked up there.
  const QString themed = t.assets(imagePath);
  const QPixmap image(themed.startsWith(u':') ? themed : QStringLiteral(":/") + themed);
  QFont f = w->font();
  f.setPixelSize(14);
  const QFontMetrics fm(f);
  const int imageH = image.isNull() ? 0 : kImageSize;
  const int total = imageH + (imageH ? kTextGap : 0) + fm.height();
  int y = area.top() + (area.height() - total) / 2;
  if (!image.isNull()) {
    const QSize s = image.size().scaled(kImageSize, kImageSize, Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint(area.center().x() - s.width() / 2, y), s), image);
    y += imageH + kTextGap;
  }
  p.setFont(f);
  p.setPen(t.color().secondaryText);
  p.drawText(QRect(area.left(), y, area.width(), fm.height()), Qt::AlignCenter, text);
}

}  // namespace

LoadStatusView::LoadStatusView(LoadStatus status, QWidget* content, Options options, QWidget* parent)
    : QWidget(parent), _status(status), _content(content), _options(std::move(options)),
      _spinner(new ui::LoadingIndicator(kSpinnerRadius, this)) {
  if (_content) _content->setParent(this);
  theme::AppTheme::repaintOnChange(this);
  apply();
}

void LoadStatusView::setStatus(LoadStatus status) {
  if (status == _status) return;
  _status = status;
  apply();
}

void LoadStatusView::apply() {
  const bool success = _status == LoadStatus::success;
  if (_content) {
    _content->setVisible(success);
    _content->setGeometry(rect());
  }
  _spinner->setVisible(_status == LoadStatus::loading);
  _spinner->move(width() / 2 - _spinner->width() / 2, height() / 2 - _spinner->height() / 2);
  setCursor(_status == LoadStatus::failed && _options.retry ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateGeometry();
  update();
}

QString LoadStatusView::imagePath() const {
  if (_status == LoadStatus::failed) return QStringLiteral("assets/images/[theme]/error_box.png");
  if (_status == LoadStatus::noData) return QStringLiteral("assets/images/[theme]/empty.png");
  return {};
}

QString LoadStatusView::text() const {
  const l10n::L10n t{};
  if (_status == LoadStatus::failed) return t.quotes_profile_info_load_failed_retry();
  if (_status == LoadStatus::noData) return t.quotes_asset_info_no_more_data();
  return {};
}

QSize LoadStatusView::sizeHint() const {
  if (_status == LoadStatus::success && _content) return _content->sizeHint();
  return {kAreaHeight, kAreaHeight};
}

void LoadStatusView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  apply();
}

void LoadStatusView::paintEvent(QPaintEvent*) {
  if (_status == LoadStatus::success || _status == LoadStatus::loading) return;
  QPainter p(this);
  p.fillRect(rect(), _options.background.value_or(theme::AppTheme::of(this).color().panelBackground));
  paintNotice(p, this, rect(), imagePath(), text());
}

void LoadStatusView::mouseReleaseEvent(QMouseEvent* event) {
  if (_status == LoadStatus::failed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // Copied: the retry may rebuild the owner and this view with it.
    const std::function<void()> retry = _options.retry;
    if (retry) retry();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

EmptyBlock::EmptyBlock(QWidget* parent) : QWidget(parent) { theme::AppTheme::repaintOnChange(this); }

QSize EmptyBlock::sizeHint() const { return {kAreaHeight, kAreaHeight}; }

void EmptyBlock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintNotice(p, this, rect(), QStringLiteral("assets/images/[theme]/empty.png"), text());
}

}  // namespace qorvi::module::finance
