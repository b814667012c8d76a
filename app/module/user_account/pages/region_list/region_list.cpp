#include "app/module/user_account/pages/region_list/region_list.h"

#include "app/core/window/sub_window_app_bar.h"
#include "app/providers/api/api_service.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/status/nomore_tips.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route_arguments.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

using providers::NationCodeListElement;

namespace {
const ::qorvi::theme::RegionListStyle& rowsStyle(const QWidget* w) { return ::qorvi::theme::AppTheme::of(w).styles().regionList; }
}  // namespace

RegionList::RegionList(std::optional<NationCodeListElement> region, QWidget* parent)
    : QWidget(parent), _region(std::move(region)) {
  const ::qorvi::theme::RegionListStyle& s = rowsStyle(this);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, s.stripHeight, 0, 0);
  column->setSpacing(0);
  _rows = new RegionListRows(*this, body);
  column->addWidget(_rows);
  _closing = new ui::NomoreTips(QStringLiteral("我是有底线的"), QMargins(0, 16, 0, 16), body);
  _closing->hide();
  column->addWidget(_closing);
  column->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(body);
  body->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);

  ui::GeneralScaffold::Options options;
  options.appBar = new window::SubWindowAppBar(QStringLiteral("选择区号"), true);
  auto* scaffold = new ui::GeneralScaffold(scroll, std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
  async::spawn(loadNationCode());
}

RegionList::~RegionList() = default;

RegionList* RegionList::fromArguments(const navigator::RouteArguments& arguments, QWidget* parent) {
  std::optional<NationCodeListElement> region;
  if (!arguments.isNone()) region = arguments.getOrNull<NationCodeListElement>(QStringLiteral("region"));
  return new RegionList(std::move(region), parent);
}

QCoro::Task<void> RegionList::loadNationCode() {
  const std::weak_ptr<bool> alive = _alive;
  QCoro::Task<providers::ApiResult<providers::Area>> request = providers::APIService::getNationCode();
  const providers::ApiResult<providers::Area> answer = co_await std::move(request);
  if (alive.expired() || !answer.isSuccess()) co_return;
  const providers::Area& area = answer.success();
  QList<NationCodeListElement> regions = area.usualList;
  for (const auto& [key, group] : area.nationCodeMap) regions.append(group);
  _regions = std::move(regions);
  _rows->setRegions(&_regions, _region ? _region->code : QString());
  _closing->setVisible(!_regions.isEmpty());
}

void RegionList::pick(const NationCodeListElement& region) {
  if (navigator::Navigator* stack = navigator::Navigator::of(this)) {
    stack->pop(QVariant::fromValue(region));
  } else if (onPicked) {
    onPicked(region);
  }
}

RegionListRows::RegionListRows(RegionList& page, QWidget* parent) : QWidget(parent), _page(page) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  ::qorvi::theme::AppTheme::watch(this, [this](::qorvi::theme::AppTheme&) { update(); });
}

void RegionListRows::setRegions(const QList<NationCodeListElement>* regions, QString selectedCode) {
  _regions = regions;
  _selectedCode = std::move(selectedCode);
  setFixedHeight(sizeHint().height());
  updateGeometry();
  update();
}

QSize RegionListRows::sizeHint() const {
  return {200, _regions ? int(_regions->size()) * rowsStyle(this).plainRowHeight : 0};
}

int RegionListRows::rowAt(int y) const {
  if (!_regions || y < 0) return -1;
  const int row = y / rowsStyle(this).plainRowHeight;
  return row < _regions->size() ? row : -1;
}

bool RegionListRows::isMarked(int row) const {
  return _regions && row >= 0 && row < _regions->size() && !_selectedCode.isEmpty() &&
         (*_regions)[row].code == _selectedCode;
}

void RegionListRows::paintEvent(QPaintEvent* event) {
  if (!_regions) return;
  const ::qorvi::theme::RegionListStyle& s = rowsStyle(this);
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.plainTextPixelSize);
  p.setFont(f);
  const int pad = s.horizontalPadding + 4;
  const int first = std::max(0, event->rect().top() / s.plainRowHeight);
  const int last = std::min(int(_regions->size()) - 1, event->rect().bottom() / s.plainRowHeight);
  for (int i = first; i <= last; ++i) {
    const QRect row(0, i * s.plainRowHeight, width(), s.plainRowHeight);
    if (i == _hover) p.fillRect(row, s.hover);
    const NationCodeListElement& r = (*_regions)[i];
    const bool marked = isMarked(i);
    p.setPen(marked ? s.selected : s.text);
    p.drawText(row.adjusted(pad, 0, -pad - s.checkSide, 0), Qt::AlignVCenter | Qt::AlignLeft,
               r.nation + u' ' + r.code);
    if (marked) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(s.selected, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const QRectF box(row.right() - pad - s.checkSide, row.center().y() - s.checkSide / 2.0, s.checkSide, s.checkSide);
      const QPointF points[3] = {box.topLeft() + QPointF(box.width() * 0.1, box.height() * 0.5),
                                 box.topLeft() + QPointF(box.width() * 0.4, box.height() * 0.8),
                                 box.topLeft() + QPointF(box.width() * 0.9, box.height() * 0.2)};
      p.drawPolyline(points, 3);
      p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (i + 1 < _regions->size()) p.fillRect(QRect(pad, row.bottom(), width() - pad, 1), s.divider);
  }
}

void RegionListRows::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  if (row == _hover) return;
  _hover = row;
  update();
}

void RegionListRows::leaveEvent(QEvent*) {
  _hover = -1;
  update();
}

void RegionListRows::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint().y());
  if (row >= 0) _page.pick((*_regions)[row]);
}

}  // namespace qorvi::module::user_account
