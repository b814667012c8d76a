#include "app/module/user_account/pages/region_list/region_list.h"

#include "app/core/controller/app_controller.h"
#include "app/core/window/sub_window_app_bar.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/status/nomore_tips.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

const theme::RegionListPageStyle& regionListStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().regionListPage;
}

// The strip above the rows, in the page's background colour.
class TopGap final : public QWidget {
public:
  explicit TopGap(QWidget* parent) : QWidget(parent) {
    setFixedHeight(regionListStyle(this).topGap);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), regionListStyle(this).gapBg); }
};

}  // namespace

RegionList::RegionList(std::optional<providers::NationCodeListElement> region, QWidget* parent)
    : QWidget(parent), _region(std::move(region)) {
  setObjectName(QStringLiteral("regionList"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new TopGap(content));
  _rows = new RegionRows(content);
  column->addWidget(_rows);
  column->addStretch(1);
  connect(_rows, &RegionRows::tapped, this, &RegionList::pick);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // The bar's own back closes the page without a result.
  auto* bar = new window::SubWindowAppBar(QString(), true);
  auto* scaffold = new ui::GeneralScaffold(scroll, {.appBar = bar}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  loadNationCode();
}

void RegionList::loadNationCode() {
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<providers::ApiResult<providers::Area>> asked = providers::APIService::getNationCode();
    const providers::ApiResult<providers::Area> answer = co_await std::move(asked);
    // A failed request leaves the list empty: the user goes back and the
    // caller keeps its region.
    if (!alive || answer.isFailure()) co_return;
    const providers::Area& area = answer.success();
    QList<providers::NationCodeListElement> regions = area.usualList;
    for (const auto& [initial, group] : area.nationCodeMap) regions.append(group);
    setRegions(std::move(regions));
  });
}

void RegionList::setRegions(QList<providers::NationCodeListElement> regions) {
  _regions = std::move(regions);
  int selected = -1;
  if (_region) {
    for (int i = 0; i < _regions.size(); ++i) {
      if (_regions[i].code == _region->code) {
        selected = i;
        break;
      }
    }
  }
  _rows->setRows(&_regions, selected);
  if (!_regions.isEmpty() && !_nomoreTips) {
    _nomoreTips = new ui::NomoreTips(l10n::L10n::of(this).other_noMoreTips(), QMargins(0, 16, 0, 16));
    auto* column = static_cast<QVBoxLayout*>(_rows->parentWidget()->layout());
    column->insertWidget(column->indexOf(_rows) + 1, _nomoreTips);
  }
  Q_EMIT regionsChanged();
}

void RegionList::pick(int index) {
  if (index < 0 || index >= _regions.size()) return;
  const QVariant result = QVariant::fromValue(_regions[index]);
  if (controller::AppController* app = controller::AppController::instance()) {
    app->pop(result);
  } else if (navigator::Navigator* stack = navigator::Navigator::of(this)) {
    stack->pop(result);
  }
}

RegionRows::RegionRows(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("regionRows"));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void RegionRows::setRows(const QList<providers::NationCodeListElement>* regions, int selected) {
  _regions = regions;
  _selected = selected;
  updateGeometry();
  update();
}

QString RegionRows::rowText(const providers::NationCodeListElement& region) {
  return region.nation + QLatin1Char(' ') + region.code;
}

QSize RegionRows::sizeHint() const {
  const int n = _regions ? int(_regions->size()) : 0;
  return {0, n * regionListStyle(this).rowHeight};
}

QRect RegionRows::rowRect(int row) const {
  const int h = regionListStyle(this).rowHeight;
  return {0, row * h, width(), h};
}

int RegionRows::rowAt(QPoint point) const {
  if (!_regions || !rect().contains(point)) return -1;
  const int row = point.y() / regionListStyle(this).rowHeight;
  return row < _regions->size() ? row : -1;
}

void RegionRows::paintEvent(QPaintEvent* event) {
  if (!_regions) return;
  const theme::RegionListPageStyle& st = regionListStyle(this);
  QPainter p(this);
  p.fillRect(event->rect(), st.rowBg);
  QFont font = this->font();
  font.setPixelSize(st.textPixelSize);
  p.setFont(font);
  const int count = int(_regions->size());
  const int first = std::max(0, event->rect().top() / st.rowHeight);
  const int last = std::min(count - 1, event->rect().bottom() / st.rowHeight);
  for (int row = first; row <= last; ++row) {
    const QRect r = rowRect(row);
    const bool selected = row == _selected;
    p.setPen(selected ? st.selectedFg : st.rowFg);
    const QRect text = r.adjusted(st.rowPaddingH, 0, -(st.rowPaddingH * 2 + st.checkSize), 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(rowText((*_regions)[row]), Qt::ElideRight, text.width()));
    if (selected) {
      const QRectF box(r.right() - st.rowPaddingH - st.checkSize, r.center().y() - st.checkSize / 2.0, st.checkSize,
                       st.checkSize);
      theme::paintIconGlyph(p, box, theme::glyph::tick, st.checkSize, st.selectedFg);
    }
    if (row < count - 1) {
      p.fillRect(QRect(st.rowPaddingH, r.bottom() + 1 - st.dividerHeight, width() - st.rowPaddingH, st.dividerHeight),
                 st.divider);
    }
  }
}

void RegionRows::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
}

void RegionRows::mouseReleaseEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint());
  const bool same = event->button() == Qt::LeftButton && row >= 0 && row == _pressed;
  _pressed = -1;
  if (same) Q_EMIT tapped(row);
}

}  // namespace qorvi::module::user_account
