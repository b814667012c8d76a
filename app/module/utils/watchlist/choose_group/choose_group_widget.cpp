#include "app/module/utils/watchlist/choose_group/choose_group_widget.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/overlay/popover_overlay.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/veil_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::watchlist {

namespace {

const QString kRedirodoro = QStringLiteral("redirodoro");

}  // namespace

bool ChooseGroupWidget::show(QWidget* context, const QString& assetId) {
  auto probe = std::make_unique<ChooseGroupViewModel>(assetId);
  if (!probe->haveCustomGroup()) return false;
  const overlay::OverlayEntryPtr entry = overlay::showPopoverOverlay(
      context, [assetId](QWidget* parent, const overlay::CloseCallback&) -> QWidget* {
        auto* model = new ChooseGroupViewModel(assetId);
        auto* widget = new ChooseGroupWidget(model, parent);
        model->setParent(widget);
        return widget;
      });
  return entry != nullptr;
}

ChooseGroupWidget::ChooseGroupWidget(ChooseGroupViewModel* model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("choose_group_popover"));
  setCursor(Qt::PointingHandCursor);
  connect(_model, &state::ChangeNotifier::changed, this, [this] { relayout(); });
  relayout();
}

void ChooseGroupWidget::relayout() {
  _groups = _model->customGroups();
  setFixedSize(sizeHint());
  update();
}

QSize ChooseGroupWidget::sizeHint() const {
  return {kWidth + kMargin, kHeaderHeight + 1 + kRowHeight * static_cast<int>(_groups.size()) + kMargin};
}

int ChooseGroupWidget::rowAt(const QPoint& pos) const {
  if (pos.x() < 0 || pos.x() >= kWidth) return -1;
  const int y = pos.y() - kHeaderHeight - 1;
  if (y < 0) return -1;
  const int row = y / kRowHeight;
  return row < static_cast<int>(_groups.size()) ? row : -1;
}

void ChooseGroupWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& c = theme::AppTheme::of(this).color();
  const QRectF panel(0, 0, kWidth, height() - kMargin);
  // Shadow: black at 15 %, blurred over 16 px, approximated by rings.
  for (int i = 8; i > 0; --i) {
    QPainterPath ring;
    ring.addRoundedRect(panel.adjusted(-i / 2.0, -i / 2.0 + 2, i / 2.0, i / 2.0 + 2), kRadius + i / 2.0, kRadius + i / 2.0);
    p.fillPath(ring, theme::veilStyle().panelShadowRing);
  }
  QPainterPath body;
  body.addRoundedRect(panel, kRadius, kRadius);
  p.fillPath(body, c.panelBackground);

  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  const QRectF header(0, 0, kWidth, kHeaderHeight);
  theme::paintIconGlyph(p, QRectF(12, (kHeaderHeight - 16) / 2.0, 16, 16), kAddedGlyph, 16, c.lightGreen, kRedirodoro);
  p.setPen(c.primaryText);
  p.drawText(header.adjusted(12 + 16 + 8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
             l10n::L10n{}.selfTab_groupManageToastAddSuccessAndSelectGroup());
  QColor line = c.secondaryDivider;
  line.setAlphaF(line.alphaF() * 0.7);
  p.fillRect(QRectF(0, kHeaderHeight, kWidth, 1), line);

  for (int i = 0; i < static_cast<int>(_groups.size()); ++i) {
    const WatchlistGroup& g = _groups[static_cast<size_t>(i)];
    const QRectF row(0, kHeaderHeight + 1 + i * kRowHeight, kWidth, kRowHeight);
    const bool in = ChooseGroupViewModel::isInGroup(_model->assetId(), g);
    theme::paintIconGlyph(p, QRectF(12, row.center().y() - 7, 14, 14), in ? kTickedGlyph : kUntickedGlyph, 14,
                          in ? c.accentText : c.secondaryText, kRedirodoro);
    p.setPen(c.primaryText);
    const QRectF text = row.adjusted(12 + 14 + 4, 0, -8, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(g.groupName(), Qt::ElideRight, static_cast<int>(text.width())));
  }
}

void ChooseGroupWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint());
  if (row < 0) return;
  async::spawn(_model->onTapGroup(_groups[static_cast<size_t>(row)]));
}

}  // namespace qorvi::module::watchlist
