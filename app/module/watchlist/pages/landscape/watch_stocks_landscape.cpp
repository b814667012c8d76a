#include "app/module/watchlist/pages/landscape/watch_stocks_landscape.h"

#include "app/config/statistic/click_events.h"
#include "app/core/window/screen_adapter.h"
#include "app/module/utils/charts/mini_chart/mini_chart_cell_painter.h"
#include "app/module/utils/charts/mini_chart/mini_series.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/user_account/utils.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/table_elements.h"
#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/mini_chart_style.h"
#include "app_theme/watchlist_marks_style.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"
#include "navigator/navigator.h"
#include "utils/enum_support.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

using core::SortKey;

namespace {

constexpr char32_t kEditGlyph = 0xE610;
constexpr char32_t kCloseGlyph = 0xE62C;
constexpr char32_t kMiniChartGlyph = 0xE642;
constexpr int kCornerButton = 16 + 28;  // the glyph with 14 either side

QFont px(double size, int weight = 400) {
  QFont f;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

QString cellText(const quote::QuoteModel& m, SortKey key, const QWidget* context) {
  using namespace quotes::QuoteModelFieldDisplay;
  switch (key) {
    case SortKey::Price: return priceStr(m);
    case SortKey::ChangeRate: return changeRateStr(m);
    case SortKey::Change: return changeStr(m);
    case SortKey::Volume: return volumeStr(m, context);
    case SortKey::Amount: return amountStr(m, context);
    case SortKey::TurnoverRate: return turnoverRateStr(m);
    case SortKey::PerLyr: return perLyrStr(m);
    case SortKey::Amplitude: return amplitudeStr(m);
    case SortKey::TotalMarketValue: return totalMarketValueStr(m, context);
    case SortKey::VolumeRate: return volumeRateStr(m);
    case SortKey::BidAskRate: return bidAskRateStr(m);
    default: return QString();
  }
}

// The security's name and code in the pinned column. The texts are laid out
// once per width; later frames draw the kept layout.
class NameCell final : public table::CellElement {
public:
  NameCell(QString name, QString code, double f) : _name(std::move(name)), _code(std::move(code)), _f(f) {}
  void paint(QPainter& p, const QRectF& r, const table::CellPaintState& s) const override {
    const QRectF box = r.adjusted(12 * _f, 0, -4, 0);
    if (box.width() != _laidOutWidth) {
      _laidOutWidth = box.width();
      const QFont nameFont = px(14 * _f, 500);
      _nameText.setText(QFontMetricsF(nameFont).elidedText(_name, Qt::ElideRight, box.width()));
      _nameText.setTextFormat(Qt::PlainText);
      _nameText.prepare(QTransform(), nameFont);
      _codeText.setText(_code);
      _codeText.setTextFormat(Qt::PlainText);
      _codeText.prepare(QTransform(), px(11 * _f));
    }
    const qreal half = box.height() / 2;
    const theme::CustomColor& palette = s.palette ? *s.palette : theme::AppTheme::instance().color();
    p.setFont(px(14 * _f, 500));
    p.setPen(palette.primaryText);
    p.drawStaticText(QPointF(box.left(), box.top() + 6 * _f + (half - 6 * _f - _nameText.size().height()) / 2), _nameText);
    p.setFont(px(11 * _f));
    p.setPen(palette.secondaryText);
    p.drawStaticText(QPointF(box.left(), box.center().y() + (half - 6 * _f - _codeText.size().height()) / 2), _codeText);
  }

private:
  QString _name;
  QString _code;
  double _f;
  mutable qreal _laidOutWidth = -1;
  mutable QStaticText _nameText;
  mutable QStaticText _codeText;
};

class ChartCell final : public table::CellElement {
public:
  ChartCell(std::shared_ptr<charts::MiniSeries> series, QColor color) : _series(std::move(series)), _color(color) {}
  void paint(QPainter& p, const QRectF& r, const table::CellPaintState& s) const override {
    if (!_series) return;
    const theme::SparklineStyle style = s.palette ? theme::miniChartStyles(*s.palette).sparkline : theme::SparklineStyle{};
    const QRectF box(r.center().x() - 25, r.center().y() - 15, 50, 30);
    // The series keeps its picture: a scroll frame copies it.
    charts::MiniChartCellPainter(style).paint(p, box, *_series, _color);
  }

private:
  std::shared_ptr<charts::MiniSeries> _series;
  QColor _color;
};

// The title bar in the corner: group switcher, close, mini-chart switch.
class CornerCell final : public table::CellElement {
public:
  CornerCell(QString groupName, bool chartShown, double f) : _name(std::move(groupName)), _shown(chartShown), _f(f) {}
  void paint(QPainter& p, const QRectF& r, const table::CellPaintState& s) const override {
    const QColor grey = theme::watchlistMarksStyle().landscapeCornerFg;
    const double button = kCornerButton * _f;
    const QRectF chart(r.right() - button, r.top(), button, r.height());
    const QRectF close(chart.left() - button, r.top(), button, r.height());
    const QRectF groups(r.left(), r.top(), close.left() - r.left(), r.height());
    theme::paintIconGlyph(p, QRectF(groups.left() + 8 * _f, groups.top(), 16 * _f, groups.height()), kEditGlyph,
                          16 * _f, grey);
    p.setFont(px(14 * _f));
    p.setPen(grey);
    const QRectF text(groups.left() + (8 + 16 + 6) * _f, groups.top(), groups.width() - (8 + 16 + 6) * _f,
                      groups.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(p.font()).elidedText(_name, Qt::ElideRight, text.width()));
    p.save();
    p.translate(close.center());
    p.rotate(90);  // a quarter turn clockwise
    theme::paintIconGlyph(p, QRectF(-close.width() / 2, -close.height() / 2, close.width(), close.height()),
                          kCloseGlyph, 16 * _f, grey);
    p.restore();
    const QColor chartColor = _shown ? (s.palette ? s.palette->secondary : grey)
                                     : (s.palette ? s.palette->secondaryText : grey);
    theme::paintIconGlyph(p, chart, kMiniChartGlyph, 16 * _f, chartColor);
  }

private:
  QString _name;
  bool _shown;
  double _f;
};

}  // namespace

SideSelectMenu::SideSelectMenu(QString title, std::vector<WatchlistGroup> groups, int currentGroupId,
                               std::function<void(const WatchlistGroup&)> onChoose, double widthFactor,
                               QWidget* parent)
    : QWidget(parent),
      _title(std::move(title)),
      _groups(std::move(groups)),
      _current(currentGroupId),
      _onChoose(std::move(onChoose)),
      _f(widthFactor) {
  setObjectName(QStringLiteral("side_select_menu"));
  setFixedWidth(static_cast<int>(kWidth * _f));
}

QSize SideSelectMenu::sizeHint() const {
  return {static_cast<int>(kWidth * _f),
          static_cast<int>((kTitleHeight + kItemHeight * static_cast<int>(_groups.size())) * _f)};
}

QRectF SideSelectMenu::itemRect(int index) const {
  return {0, (kTitleHeight + kItemHeight * index) * _f, kWidth * _f, kItemHeight * _f};
}

int SideSelectMenu::itemAt(QPointF point) const {
  for (int i = 0; i < static_cast<int>(_groups.size()); ++i) {
    if (itemRect(i).contains(point)) return i;
  }
  return -1;
}

void SideSelectMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  p.fillRect(rect(), palette.contentBackground);
  const QRectF title(45 * _f, 0, width() - 75 * _f, kTitleHeight * _f);
  p.setFont(px(12 * _f));
  p.setPen(palette.tertiaryText);
  p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, _title);
  p.fillRect(QRectF(0, kTitleHeight * _f - 0.5, width(), 0.5), palette.primaryDivider);
  for (int i = 0; i < static_cast<int>(_groups.size()); ++i) {
    const WatchlistGroup& g = _groups[static_cast<std::size_t>(i)];
    const QRectF box = itemRect(i);
    const bool current = g.groupId == _current;
    if (current) {
      QColor bg = palette.secondary;
      bg.setAlphaF(0.08);
      p.fillRect(box, bg);
    }
    const QFont f = px(15 * _f, current ? 700 : 400);
    p.setFont(f);
    p.setPen(current ? palette.secondary : palette.primaryText);
    const QString count = QStringLiteral("(%1)").arg(g.count);
    const QFontMetricsF m(f);
    const QRectF text = box.adjusted(45 * _f, 0, -30 * _f, 0);
    const qreal countW = m.horizontalAdvance(count);
    const QString name = m.elidedText(g.groupName(), Qt::ElideRight, std::max<qreal>(0, text.width() - countW));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name + count);
  }
}

void SideSelectMenu::mouseReleaseEvent(QMouseEvent* event) {
  const int i = itemAt(event->position());
  if (i < 0) return;
  const WatchlistGroup chosenGroup = _groups[static_cast<std::size_t>(i)];
  Q_EMIT chosen();
  if (_onChoose) _onChoose(chosenGroup);
}

void SideSelectMenu::open(QWidget* context, QString title, std::vector<WatchlistGroup> groups, int currentGroupId,
                          std::function<void(const WatchlistGroup&)> onChoose) {
  const core::ScreenAdapter* adapter = core::ScreenAdapter::of(context);
  const double f = adapter ? adapter->scaleWidth() : 1.0;
  async::spawn(showDialogSlideFromRotate(
      context,
      [=](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        auto* chooser = new SideSelectMenu(title, groups, currentGroupId, onChoose, f);
        QObject::connect(chooser, &SideSelectMenu::chosen, chooser, [dialog] { dialog.pop(); });
        ui::QORVDrawer::Options o;
        o.alignment = Qt::AlignLeft;
        o.showClose = false;
        o.width = static_cast<int>(kWidth * f);
        return new ui::QORVDrawer(chooser, o, parent);
      },
      false));
}

WatchStocksLandscape::WatchStocksLandscape(std::shared_ptr<WatchStocksLandscapeViewModel> model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
  setObjectName(QStringLiteral("watch_stocks_landscape"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _table = new simple_table::SimpleTable({}, this);
  layout->addWidget(_table);
  // Pulled down past its top, the table reloads the groups and the quotes.
  _refresher = new ui::SmartRefresher(_table->view(), new ui::QORVHeader, [m = std::weak_ptr(_model)] {
    if (auto vm = m.lock()) async::spawn(vm->refresh());
  }, clock::defaultClock(), _table);
  _table->layout()->addWidget(_refresher);
  _model->refreshController().attach(_refresher);
  _placeholder = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this);
  _enter = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this),
                                                            std::chrono::milliseconds(kAnimationMs));
  connect(_enter.get(), &animation::AnimationController::valueChanged, this, [this] { _table->view()->viewport()->update(); });
  connect(_table->view(), &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.area != table::GridHit::Area::header) return;
    if (hit.column == 0) {
      const QRectF corner = _table->view()->headerCellRect(0);
      const QPoint at = _table->view()->viewport()->mapFromGlobal(QCursor::pos());
      tapCorner(cornerPartAt(QPointF(at) - corner.topLeft()));
      return;
    }
    tapHeader(hit.column - 2);
  });
  _model->listen(this, [this] { rebuild(); });
  WatchlistManager::shared().listen(this, [this] { rebuild(); });
  rebuild();
  _enter->forward();
}

WatchStocksLandscape::~WatchStocksLandscape() = default;

double WatchStocksLandscape::widthFactor() const {
  const core::ScreenAdapter* adapter = core::ScreenAdapter::of(this);
  return adapter ? adapter->scaleWidth() : 1.0;
}

double WatchStocksLandscape::animationValue() const { return _enter->value(); }

double WatchStocksLandscape::columnWidth(int column) const {
  const double f = widthFactor();
  if (column < 0 || column >= static_cast<int>(_columns.size())) return kColumnWidth * f;
  const SortKey key = _columns[static_cast<std::size_t>(column)];
  if (key == SortKey::MiniChart) return kMiniChartWidth * f;
  if (key == SortKey::Price) return kPriceWidth * f;
  return kColumnWidth * f;
}

bool WatchStocksLandscape::showsPlaceholder() const { return _placeholder->isVisible(); }

WatchStocksLandscape::CornerPart WatchStocksLandscape::cornerPartAt(QPointF p) const {
  const double f = widthFactor();
  const double w = kCornerWidth * f;
  const double button = kCornerButton * f;
  if (p.x() < 0 || p.x() > w) return CornerPart::none;
  if (p.x() >= w - button) return CornerPart::miniChart;
  if (p.x() >= w - 2 * button) return CornerPart::close;
  return CornerPart::groups;
}

void WatchStocksLandscape::tapHeader(int column) {
  if (column < 0 || column >= static_cast<int>(_columns.size())) return;
  const SortKey key = _columns[static_cast<std::size_t>(column)];
  if (!_model->isKeySupportSort(key)) return;
  const auto current = _model->getSortInfoByKey(key).sortType;
  const table::ColumnSortType next = current == table::ColumnSortType::NONE ? table::ColumnSortType::DESC
                                     : current == table::ColumnSortType::DESC ? table::ColumnSortType::ASC
                                                                              : table::ColumnSortType::NONE;
  (void)config::statistic::ClickEvents::sortWatchListOnLandScape(QStringLiteral("key:") + utils::enumText(key) +
                                                                  QStringLiteral(" type:") + utils::enumText(next))
      .report();
  _model->sort(key);
}

void WatchStocksLandscape::tapCorner(CornerPart part) {
  switch (part) {
    case CornerPart::groups:
      SideSelectMenu::open(this, l10n::L10n{}.selfTab_groupManageDialogSelectGroup(),
                           WatchStocksLandscapeViewModel::getGroupList(), _model->groupId(),
                           [self = QPointer<WatchStocksLandscape>(this)](const WatchlistGroup& g) {
                             if (self) self->chooseGroup(g);
                           });
      break;
    case CornerPart::close:
      _enter->reverse([self = QPointer<WatchStocksLandscape>(this)] {
        if (!self) return;
        if (navigator::Navigator* nav = navigator::Navigator::of(self)) (void)nav->pop();
      });
      break;
    case CornerPart::miniChart: {
      BaseWatchStocksViewModel::toggleTimeSharingHidden();
      const bool shown = !BaseWatchStocksViewModel::isTimeSharingHidden();
      (void)config::statistic::ClickEvents::toggleMiniChartOnLandScape(shown).report();
      break;
    }
    case CornerPart::none:
      break;
  }
}

void WatchStocksLandscape::chooseGroup(const WatchlistGroup& group) {
  (void)config::statistic::ClickEvents::switchWatchListGroupOnLandScape(group.groupId).report();
  _model->selectGroup(group.groupId);
}

void WatchStocksLandscape::rebuild() {
  const double f = widthFactor();
  _columns.clear();
  for (int i = 0; i < core::kStockTableSortKeyCount; ++i) {
    const auto key = static_cast<SortKey>(i);
    if (key == SortKey::MiniChart && BaseWatchStocksViewModel::isTimeSharingHidden()) continue;
    _columns.push_back(key);
  }
  const auto rows = _model->sortedList();
  const auto& theme = theme::AppTheme::of(this);
  const QString groupName = _model->getGroup() ? _model->getGroup()->groupName() : QString();
  const bool chartShown = !BaseWatchStocksViewModel::isTimeSharingHidden();
  simple_table::SimpleTable::Options o;
  o.horizontalScroll = true;
  o.rowCount = static_cast<int>(rows.size());
  o.columnCount = static_cast<int>(_columns.size());
  o.rowHeaderWidth = kCornerWidth * f;
  o.headerHeight = kHeaderHeight * f;
  o.rowHeight = [f](int) { return kRowHeight * f; };
  o.columnWidth = [this](int c) { return columnWidth(c); };
  o.padding = QMarginsF(std::max(20 * f, 0.0), 0, 20 * f, 0);
  o.corner = [groupName, chartShown, f] {
    return table::GridCell::ofElement(std::make_shared<CornerCell>(groupName, chartShown, f));
  };
  o.headerCellBuilder = [this, f](int c) {
    const SortKey key = _columns[static_cast<std::size_t>(c)];
    table::ColumnHeader::Options h;
    h.title = WatchlistUtils::getColumnTitle(key);
    h.sortable = _model->isKeySupportSort(key);
    h.sortType = _model->getSortInfoByKey(key).sortType;
    h.alignment = Qt::AlignRight | Qt::AlignVCenter;
    (void)f;
    return table::GridCell::ofElement(std::make_shared<table::ColumnHeader>(h));
  };
  o.headerDecoration = [&theme](QPainter& p, const QRectF& header) {
    p.fillRect(header, theme.color().background);
    p.fillRect(QRectF(header.left(), header.bottom() - 0.5, header.width(), 0.5), theme.color().primaryDivider);
  };
  o.rowHeaderBuilder = [rows, f, this](int row) {
    const auto& a = rows[static_cast<std::size_t>(row)];
    QString name = a.quoteModel ? quotes::QuoteModelExt::getDisplayName(*a.quoteModel, this, false) : a.symbol();
    const QString code = a.quoteModel ? quote::QuoteModelCValue::assetCode(*a.quoteModel) : a.symbol();
    return table::GridCell::ofElement(std::make_shared<NameCell>(name, code, f));
  };
  o.cellBuilder = [rows, this, &theme, f](int column, int row) {
    const auto& a = rows[static_cast<std::size_t>(row)];
    if (!a.quoteModel) return table::GridCell();
    const SortKey key = _columns[static_cast<std::size_t>(column)];
    const auto snapshot = a.quoteModel->snapshot;
    const QColor tint = quotes::QuoteUtils::tintValueBySign(snapshot ? snapshot->changeRate : std::nullopt, theme);
    if (key == SortKey::MiniChart) {
      auto series = _series.of(*a.quoteModel);
      return series ? table::GridCell::ofElement(std::make_shared<ChartCell>(std::move(series), tint)) : table::GridCell();
    }
    const bool tinted = key == SortKey::Price || key == SortKey::ChangeRate || key == SortKey::Change;
    return table::GridCell::ofNumber(cellText(*a.quoteModel, key, this), tinted ? tint : theme.color().primaryText, 14 * f,
                                     QMarginsF(0, 0, 0, 0), tinted ? 500 : 400);
  };
  o.rowIdentity = [rows](int row) { return rows[static_cast<std::size_t>(row)].symbol(); };
  _table->setOptions(std::move(o));
  // Rows slide in from alternating sides with the page's animation: an odd
  // row stands at 1 - v² row widths to the right, an even one as far left.
  table::GridSpec spec = _table->view()->spec();
  spec.rowPainter = [inner = spec.rowPainter, self = QPointer<WatchStocksLandscape>(this)](
                        QPainter& p, const QRectF& row, int index) {
    if (index > 0 && self && self->_enter) {
      const double v = self->_enter->value();
      const double side = (index - 1) % 2 == 1 ? 1.0 : -1.0;
      p.setWorldTransform(QTransform::fromTranslate(side * (1 - v * v) * row.width(), 0));
    }
    return inner ? inner(p, row, index) : false;
  };
  _table->view()->setSpec(std::move(spec));
  _placeholder->setVisible(rows.empty());
  _placeholder->setGeometry(0, static_cast<int>(100 * f), width(), _placeholder->sizeHint().height());
  _placeholder->raise();
}

WatchStocksLandscapeContainer::WatchStocksLandscapeContainer(int groupId, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("watch_stocks_landscape_container"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new WatchStocksLandscape(std::make_shared<WatchStocksLandscapeViewModel>(groupId), this);
  layout->addWidget(_page);
}

}  // namespace qorvi::module::watchlist
