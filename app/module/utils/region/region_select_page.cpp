#include "app/module/utils/region/region_select_page.h"

#include "app/module/utils/region/region_index_bar.h"
#include "app/module/utils/region/region_list_view.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <numeric>

namespace qorvi::module {

using providers::NationCodeListElement;

namespace {

const ::qorvi::theme::RegionListStyle& pageStyle(const QWidget* w) { return ::qorvi::theme::AppTheme::of(w).styles().regionList; }

// The search zone's two small marks: the magnifier in front and the clear
// cross at the end (which is clickable).
class SearchMark final : public QWidget {
public:
  SearchMark(bool clear, std::function<void()> onClick, QWidget* parent)
      : QWidget(parent), _clear(clear), _onClick(std::move(onClick)) {
    const int side = pageStyle(this).searchIconSide;
    setFixedSize(side + 8, side);
    if (_clear) setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const ::qorvi::theme::RegionListStyle& s = pageStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(s.grey, 1.2));
    const qreal side = s.searchIconSide;
    const QRectF box((width() - side) / 2, 0, side, side);
    if (_clear) {
      p.drawEllipse(box.adjusted(1, 1, -1, -1));
      const QRectF x = box.adjusted(side * 0.33, side * 0.33, -side * 0.33, -side * 0.33);
      p.drawLine(x.topLeft(), x.bottomRight());
      p.drawLine(x.topRight(), x.bottomLeft());
    } else {
      const QRectF lens(box.left() + 1, box.top() + 1, side * 0.62, side * 0.62);
      p.drawEllipse(lens);
      p.drawLine(lens.center() + QPointF(lens.width() * 0.36, lens.height() * 0.36), box.bottomRight() - QPointF(1, 1));
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (_clear && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onClick) _onClick();
  }

private:
  bool _clear;
  std::function<void()> _onClick;
};

QWidget* withScrollBar(RegionListView* list, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::MouseDetectorScrollBar(list, holder));
  return holder;
}

}  // namespace

RegionSelectPage::RegionSelectPage(RegionSelectViewModel& viewModel, RegionSelected onSelected, QWidget* parent)
    : QWidget(parent), _vm(viewModel), _onSelected(std::move(onSelected)) {
  const ::qorvi::theme::RegionListStyle& s = pageStyle(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* zone = new QWidget(this);
  zone->setObjectName(QStringLiteral("regionSearchZone"));
  zone->setFixedHeight(s.searchHeight);
  auto* zoneRow = new QHBoxLayout(zone);
  zoneRow->setContentsMargins(4, 0, 4, 0);
  zoneRow->setSpacing(0);
  zoneRow->addWidget(new SearchMark(false, {}, zone));
  _search = new QLineEdit(zone);
  _search->setFrame(false);
  _search->setPlaceholderText(QStringLiteral("国家地区名称/国际区号"));
  QFont searchFont = _search->font();
  searchFont.setPixelSize(s.textPixelSize);
  _search->setFont(searchFont);
  _search->setAttribute(Qt::WA_MacShowFocusRect, false);
  zoneRow->addWidget(_search, 1);
  _clear = new SearchMark(true, [this] { _vm.clearSearch(); }, zone);
  zoneRow->addWidget(_clear);
  column->addWidget(zone);

  _stack = new QStackedWidget(this);
  _indexed = new RegionListView;
  _indexed->setObjectName(QStringLiteral("regionIndexedList"));
  _indexedPart = withScrollBar(_indexed, _stack);
  const QStringList& tags = _vm.store().tags.value();
  if (!tags.isEmpty()) {
    _indexBar = new RegionIndexBar(QStringList{QStringLiteral("*")} + tags, _indexedPart);
    _indexed->setRightInset(s.indexBarWidth);
    _indexedPart->installEventFilter(this);
    connect(_indexBar, &RegionIndexBar::picked, this, [this](const std::optional<QString>& letter) {
      _indexed->setHint(letter);
      if (letter) _indexed->scrollToEntry(_indexed->firstEntryOfTag(*letter));
    });
  }
  _results = new RegionListView;
  _results->setObjectName(QStringLiteral("regionResultList"));
  _resultPart = withScrollBar(_results, _stack);
  _noResultPart = new QWidget(_stack);
  auto* noResultColumn = new QVBoxLayout(_noResultPart);
  noResultColumn->setContentsMargins(0, s.noResultTop, 0, 0);
  _noResult = new QLabel(QStringLiteral("未找到相关信息"), _noResultPart);
  _noResult->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  noResultColumn->addWidget(_noResult);
  noResultColumn->addStretch(1);
  _stack->addWidget(_indexedPart);
  _stack->addWidget(_resultPart);
  _stack->addWidget(_noResultPart);
  column->addWidget(_stack, 1);

  const QList<NationCodeListElement>& regions = _vm.store().regions.value();
  std::vector<int> all(size_t(regions.size()));
  std::iota(all.begin(), all.end(), 0);
  _indexed->setRegions(regions, std::move(all), true, _vm.currentRegion().code);
  if (!tags.isEmpty()) _indexed->scrollToEntry(_vm.targetScrollIndex());
  _indexed->onSelected = [this](const NationCodeListElement& region) {
    if (_onSelected) _onSelected(region);
  };
  _results->onSelected = [this](const NationCodeListElement& region) {
    const NationCodeListElement picked = region;
    _vm.clearSearch();
    if (_onSelected) _onSelected(picked);
  };

  _search->installEventFilter(this);
  connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) { _vm.searchTextChanged(text); });
  connect(&_vm, &RegionSelectViewModel::clearSearchRequested, this, [this] { _search->clear(); });
  _vm.listen(this, [this] { rebuild(); });
  ::qorvi::theme::AppTheme::watch(this, [this](::qorvi::theme::AppTheme&) {
    QPalette p = _noResult->palette();
    p.setColor(QPalette::WindowText, pageStyle(this).grey);
    _noResult->setPalette(p);
    update();
  });
  QFont noResultFont = _noResult->font();
  noResultFont.setPixelSize(s.noResultPixelSize);
  _noResult->setFont(noResultFont);
  QPalette p = _noResult->palette();
  p.setColor(QPalette::WindowText, s.grey);
  _noResult->setPalette(p);
  rebuild();
}

QWidget* RegionSelectPage::shownPart() const { return _stack->currentWidget(); }

void RegionSelectPage::rebuild() {
  _clear->setVisible(!_vm.query().isEmpty());
  if (!_vm.isSearching()) {
    _stack->setCurrentWidget(_indexedPart);
    return;
  }
  if (_vm.results().empty()) {
    _stack->setCurrentWidget(_noResultPart);
    return;
  }
  _results->setRegions(_vm.store().regions.value(), _vm.results(), false, _vm.currentRegion().code, true);
  _stack->setCurrentWidget(_resultPart);
}

bool RegionSelectPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _search) {
    if (event->type() == QEvent::FocusIn) _vm.searchFocusChanged(true);
    if (event->type() == QEvent::FocusOut) _vm.searchFocusChanged(false);
  } else if (watched == _indexedPart && event->type() == QEvent::Resize && _indexBar) {
    const int w = pageStyle(this).indexBarWidth;
    _indexBar->setGeometry(_indexedPart->width() - w, 0, w, _indexedPart->height());
    _indexBar->raise();
  }
  return QWidget::eventFilter(watched, event);
}

void RegionSelectPage::paintEvent(QPaintEvent*) {
  const ::qorvi::theme::RegionListStyle& s = pageStyle(this);
  QPainter p(this);
  p.fillRect(rect(), s.background);
  // The search zone's thin border.
  const QRect zone(0, 0, width(), s.searchHeight);
  p.setPen(s.divider);
  p.drawRect(zone.adjusted(0, 0, -1, -1));
}

RegionSelectContainer::RegionSelectContainer(NationCodeListElement currentRegion, QList<NationCodeListElement> regions,
                                             QStringList tags, RegionSelected onSelected, QWidget* parent)
    : QWidget(parent),
      _vm(std::make_unique<RegionSelectViewModel>(std::move(currentRegion), std::move(regions), std::move(tags))) {
  _vm->initState();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new RegionSelectPage(*_vm, std::move(onSelected), this);
  layout->addWidget(_page);
}

RegionSelectContainer::~RegionSelectContainer() {
  // The page listens to the view model: it goes first.
  delete _page;
}

}  // namespace qorvi::module
