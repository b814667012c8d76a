#include "app/widgets/simple_table/simple_table_slivers.h"

#include "app/widgets/simple_table/simple_table_grid.h"
#include "app/widgets/table/grid_view.h"

#include <QHBoxLayout>
#include <QPointer>
#include <cmath>

namespace qorvi::simple_table {

// The body rows as one section: a grid without header as wide as the host
// (less the padding) and as tall as the part in view, its rows moved up by
// how far the section's top lies above the view.
class SimpleTableSlivers::Body final : public ui::SliverSection {
public:
  Body(SimpleTableSlivers* owner, table::GridView* view) : _owner(owner), _view(view) {}

  qreal extent(int width) override {
    (void)width;
    if (!_view) return 0;
    const QMarginsF pad = _owner->_o.padding.value_or(QMarginsF());
    return std::ceil(_view->contentHeight()) + pad.bottom();
  }

  void layout(QWidget* viewport, const ui::SliverConstraints& c) override {
    if (!_view) return;
    if (_view->parentWidget() != viewport) _view->setParent(viewport);
    const QMarginsF pad = _owner->_o.padding.value_or(QMarginsF());
    const qreal content = std::ceil(_view->contentHeight());
    const qreal start = std::max<qreal>(0, c.visibleStart);
    const qreal end = std::min(c.visibleEnd, content);
    if (end <= start) {
      _view->hide();
      return;
    }
    const int left = static_cast<int>(pad.left());
    const int width = std::max(0, c.width - left - static_cast<int>(pad.right()));
    _view->setGeometry(left, static_cast<int>(std::lround(c.top + start)), width,
                       static_cast<int>(std::lround(end - start)));
    _view->setVerticalOffset(static_cast<int>(std::lround(start)));
    _view->show();
  }

  void detach() override {
    if (_view) _view->hide();
  }

private:
  SimpleTableSlivers* _owner;
  QPointer<table::GridView> _view;
};

SimpleTableSlivers::SimpleTableSlivers(SimpleTable::Options options, QObject* parent, clock::Clock& clock)
    : QObject(parent),
      _o(std::move(options)),
      _headerModel(std::make_unique<detail::SimpleTableModel>(&_o, false)),
      _bodyModel(std::make_unique<detail::SimpleTableModel>(&_o, true)) {
  _top = new QWidget;
  _topSection = new ui::SliverBox(_top, this);

  _headerBox = new QWidget;
  auto* row = new QHBoxLayout(_headerBox);
  row->setContentsMargins(0, 0, 0, 0);
  _header = new table::GridView(_headerBox, clock);
  row->addWidget(_header);
  _body = new table::GridView(nullptr, clock);
  _body->hide();
  _bodySection = new Body(this, _body);
  _bodySection->setParent(this);
  apply();
  _header->setModel(_headerModel.get());
  _body->setModel(_bodyModel.get());
  _headerSection = new ui::plain::SliverFixedHeightDelegate(_o.headerHeight, _headerBox, this);

  // One sideways offset for the header and every row.
  connect(_header, &table::GridView::horizontalScrolled, this, [this](int offset) {
    _body->setHorizontalOffset(offset);
    updateMask();
  });
  connect(_body, &table::GridView::horizontalScrolled, this, [this](int offset) { _header->setHorizontalOffset(offset); });
  connect(_body, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (!hit.isRow() || hit.row == 0) return;
    Q_EMIT rowTapped(hit.row - 1,
                     hit.column == detail::kRowHeaderColumn ? -1 : detail::dataColumnOf(_o, hit.column));
  });
  connect(_body, &table::GridView::visibleRangeChanged, this, [this](int first, int last) {
    if (last < 1) {
      Q_EMIT visibleRowsChanged(-1, -1);
      return;
    }
    Q_EMIT visibleRowsChanged(std::max(first, 1) - 1, last - 1);
  });
}

SimpleTableSlivers::~SimpleTableSlivers() {
  // Not yet laid out into a host: the grid is still ours.
  delete _body.data();
}

void SimpleTableSlivers::setOptions(SimpleTable::Options options) {
  _o = std::move(options);
  apply();
  _header->reset();
  _body->reset();
  _bodySection->markNeedsLayout();
}

void SimpleTableSlivers::apply() {
  const QMarginsF pad = _o.padding.value_or(QMarginsF());
  _top->setFixedHeight(static_cast<int>(pad.top()));
  _topSection->markNeedsLayout();
  _headerBox->layout()->setContentsMargins(static_cast<int>(pad.left()), 0, static_cast<int>(pad.right()), 0);

  auto headerSpec = detail::simpleTableSpec(_o, [this] { return _maskShown; }, _header);
  // The grid shows no body: it is as tall as the header.
  headerSpec.wheelScrollsBody = false;
  _header->setSpec(std::move(headerSpec));
  auto bodySpec = detail::simpleTableSpec(_o, [] { return false; }, _body);
  bodySpec.headerHeight = 0;
  bodySpec.wheelScrollsBody = false;
  _body->setSpec(std::move(bodySpec));
  QWidget* footer = detail::simpleTableFooter(_o);
  _body->setFooterWidget(footer);
  if (_footer) _footer->deleteLater();
  _footer = footer;
  updateMask();
}

void SimpleTableSlivers::addTo(ui::SliverScrollView* host) {
  for (ui::SliverSection* section : sections()) host->addSection(section);
  setParent(host);
}

std::vector<ui::SliverSection*> SimpleTableSlivers::sections() const {
  return {_topSection, _headerSection, _bodySection};
}

int SimpleTableSlivers::horizontalOffset() const { return _header->horizontalOffset(); }

void SimpleTableSlivers::setHorizontalOffset(int offset) {
  _header->setHorizontalOffset(offset);
  _body->setHorizontalOffset(offset);
}

void SimpleTableSlivers::updateMask() {
  const bool shown = detail::rightMaskShown(_o, *_header);
  if (shown == _maskShown) return;
  _maskShown = shown;
  _header->viewport()->update();
}

}  // namespace qorvi::simple_table
