#include "app/module/quotes/pages/self_select/index/warrant_list_page.h"

#include "app/module/quotes/pages/self_select/index/warrant_list_view_model.h"
#include "app/module/quotes/pages/self_select/index/warrant_radio_group.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "app/widgets/controls/redirodoro_glyph.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::quotes {

namespace {

// The filter link's glyph in "redirodoro" (58891); the house arrow stands in.
constexpr char32_t kMoreFilterGlyph = 0xE60B;
constexpr int kLinkPixelSize = 12;
constexpr qreal kLinkRightSpace = 10;
constexpr qreal kBarLeft = 12;

QFont linkFont(const QWidget* context) {
  QFont f = context->font();
  f.setPixelSize(kLinkPixelSize);
  return f;
}

}  // namespace

WarrantListPage::WarrantListPage(WarrantListViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("warrantListPage"));
  setMouseTracking(true);
  _table = new tables::RankList(&_model, tables::RankList::Options{.isSupportHotKey = false}, this);
  rebuildTypes();
  // The labels come with init(); a language switch rebuilds them too.
  _model.listen(this, [this] {
    if (_types->labels() != _model.typeLabels(this)) rebuildTypes();
  });
  theme::AppTheme::repaintOnChange(this);
}

void WarrantListPage::rebuildTypes() {
  delete _types;
  _types = new WarrantRadioGroup(_model.selectedTypeIndex(), _model.typeLabels(this),
                                 [model = &_model](int index, const QString&) { model->selectType(index); }, this);
  const QSize hint = _types->sizeHint();
  _types->setGeometry(static_cast<int>(kBarLeft), (kBarHeight - hint.height()) / 2, hint.width(), hint.height());
  _types->show();
}

QRectF WarrantListPage::moreFilterRect() const {
  const QString text = l10n::L10n::of(this).quotes_asset_detail_more_filter();
  const qreal textWidth = QFontMetricsF(linkFont(this)).horizontalAdvance(text);
  const qreal w = textWidth + kLinkPixelSize;
  return {width() - kLinkRightSpace - w, 0, w, static_cast<qreal>(kBarHeight)};
}

void WarrantListPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _table->setGeometry(0, kBarHeight, width(), std::max(0, height() - kBarHeight));
}

void WarrantListPage::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(QRect(0, 0, width(), kBarHeight), c.contentBackground);
  p.fillRect(QRect(0, kBarHeight - 1, width(), 1), c.primaryDivider);
  const QRectF link = moreFilterRect();
  p.setFont(linkFont(this));
  p.setPen(c.accentText);
  // Set against the glyph, so the text never runs past the bar's end.
  p.drawText(QRectF(0, 0, link.right() - kLinkPixelSize, kBarHeight), Qt::AlignRight | Qt::AlignVCenter,
             l10n::L10n::of(this).quotes_asset_detail_more_filter());
  ui::paintRedirodoroGlyph(p, QRectF(link.right() - kLinkPixelSize, 0, kLinkPixelSize, kBarHeight), kMoreFilterGlyph,
                           theme::glyph::forward, kLinkPixelSize, c.accentText);
}

void WarrantListPage::mouseMoveEvent(QMouseEvent* event) {
  setCursor(moreFilterRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void WarrantListPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && moreFilterRect().contains(event->position())) {
    _model.sendJumpMessage(this);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qorvi::module::quotes
