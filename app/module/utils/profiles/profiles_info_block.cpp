#include "app/module/utils/profiles/profiles_info_block.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/profile_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace qorvi::module::profiles {

namespace {

QFont blockFont(const QWidget* w, int pixelSize, int weight = 400) {
  QFont f = w->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

// Title on the left; the link and its arrow on the right once loaded. The
// whole bar is clickable when the block has a more action.
class InfoBlock::TitleBar final : public QWidget {
public:
  explicit TitleBar(InfoBlock* block) : QWidget(block), _block(block) {
    setFixedHeight(static_cast<int>(theme::ProfileBlockStyle{}.titleBarHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const theme::ProfileBlockStyle s = theme::ProfileStyles::of(this).block;
    p.fillRect(rect(), s.titleBar);
    p.fillRect(QRectF(0, 0, width(), s.rule), s.ruleColor);
    p.fillRect(QRectF(0, height() - s.rule, width(), s.rule), s.ruleColor);
    QRectF text(s.sidePadding, 0, width() - 2 * s.sidePadding, height());
    if (_block->showsMore()) {
      const QFont f = blockFont(this, s.morePixelSize);
      const qreal w = QFontMetricsF(f).horizontalAdvance(_block->_options.moreText);
      const QRectF arrow(text.right() - s.moreArrowSize, (height() - s.moreArrowSize) / 2, s.moreArrowSize, s.moreArrowSize);
      theme::paintIconGlyph(p, arrow, theme::glyph::forward, s.moreArrowSize, s.moreFg);
      const QRectF more(arrow.left() - s.moreArrowGap - w, 0, w, height());
      p.setFont(f);
      p.setPen(s.moreFg);
      p.drawText(more, Qt::AlignVCenter | Qt::AlignRight, _block->_options.moreText);
      text.setRight(more.left() - s.sidePadding);
    }
    const QFont f = blockFont(this, s.titlePixelSize, s.titleWeight);
    p.setFont(f);
    p.setPen(s.titleFg);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(f).elidedText(_block->_options.title, Qt::ElideRight, text.width()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _block->more();
  }

private:
  InfoBlock* _block;
};

// The spinner strip, or the failure or empty picture above its text.
class InfoBlock::StatusBody final : public QWidget {
public:
  explicit StatusBody(InfoBlock* block)
      : QWidget(block), _block(block), _spinner(new ui::LoadingIndicator(theme::ProfileBlockStyle{}.spinnerRadius, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    theme::AppTheme::repaintOnChange(this);
  }
  void apply() {
    const theme::ProfileBlockStyle s;
    const bool loading = _block->_status == LoadStatus::loading;
    setFixedHeight(static_cast<int>(loading ? s.loadingHeight : s.noticeHeight));
    _spinner->setVisible(loading);
    placeSpinner();
    setCursor(_block->_status == LoadStatus::failed ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }

protected:
  void resizeEvent(QResizeEvent*) override { placeSpinner(); }
  void paintEvent(QPaintEvent*) override {
    const QString text = _block->noticeText();
    if (text.isEmpty()) return;
    QPainter p(this);
    const theme::ProfileBlockStyle s = theme::ProfileStyles::of(this).block;
    const QPixmap image(QLatin1String(":/") + theme::AppTheme::of(this).assets(_block->noticeImage()));
    const QFont f = blockFont(this, s.noticePixelSize);
    const qreal textH = QFontMetricsF(f).height();
    const qreal imageH = image.isNull() ? 0 : s.noticeImage;
    qreal y = (height() - imageH - (imageH > 0 ? s.noticeGap : 0) - textH) / 2;
    if (!image.isNull()) {
      const QSizeF size = QSizeF(image.size()).scaled(s.noticeImage, s.noticeImage, Qt::KeepAspectRatio);
      p.drawPixmap(QRectF(QPointF((width() - size.width()) / 2, y), size).toRect(), image);
      y += imageH + s.noticeGap;
    }
    p.setFont(f);
    p.setPen(s.noticeFg);
    p.drawText(QRectF(0, y, width(), textH), Qt::AlignCenter, text);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && _block->_status == LoadStatus::failed &&
        rect().contains(event->position().toPoint())) {
      _block->onFetch();
    }
  }

private:
  void placeSpinner() { _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2); }

  InfoBlock* _block;
  ui::LoadingIndicator* _spinner;
};

InfoBlock::InfoBlock(Options options, QWidget* child, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, static_cast<int>(theme::ProfileBlockStyle{}.bottomGap));
  _layout->setSpacing(0);
  _titleBar = new TitleBar(this);
  _body = new StatusBody(this);
  _layout->addWidget(_titleBar);
  _layout->addWidget(_body);
  setChild(child);
  apply();
  onFetch();
}

QWidget* InfoBlock::titleBar() const { return _titleBar; }
QWidget* InfoBlock::statusBody() const { return _body; }

QString InfoBlock::noticeImage() const {
  if (_status == LoadStatus::failed) return QStringLiteral("assets/images/[theme]/error_box.png");
  if (_status == LoadStatus::noData) return QStringLiteral("assets/images/[theme]/empty.png");
  return {};
}

QString InfoBlock::noticeText() const {
  const l10n::L10n t{};
  if (_status == LoadStatus::failed) return t.quotes_profile_info_load_failed_retry();
  if (_status == LoadStatus::noData) return t.quotes_profile_info_no_more_data();
  return {};
}

void InfoBlock::setChild(QWidget* child) {
  if (child == _child) return;
  delete _child.data();
  _child = child;
  if (_child) _layout->addWidget(_child);
  apply();
}

void InfoBlock::onFetch() {
  if (_fetching || !_options.fetchData) return;
  async::spawn(fetch());
}

void InfoBlock::more() {
  if (!_options.onMore) return;
  // Copied: the action may rebuild the owner and this block with it.
  const std::function<void()> onMore = _options.onMore;
  onMore();
}

QCoro::Task<void> InfoBlock::fetch() {
  _fetching = true;
  auto alive = async::guard(this);
  QCoro::Task<std::optional<LoadStatus>> task = _options.fetchData();
  const std::optional<LoadStatus> status = co_await std::move(task);
  if (!alive) co_return;
  _fetching = false;
  if (!status) co_return;
  _status = *status;
  apply();
}

void InfoBlock::apply() {
  const bool success = _status == LoadStatus::success;
  _body->setVisible(!success);
  _body->apply();
  if (_child) _child->setVisible(success);
  _titleBar->update();
  updateGeometry();
}

}  // namespace qorvi::module::profiles
