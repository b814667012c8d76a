#include "app/module/quotes/pages/hot_stock/plate_index.h"

#include "app/core/controller/app_controller.h"
#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/widgets/list_row_detail.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_core/utils/string_utils.h"
#include "app_core/view_model/view_model_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/hot_sector_style.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace qorvi::module::quotes {

namespace {

using l10n::L10n;
using l10n::Msg;

constexpr int kTitleBarHeight = 44;

table::GridCell textCell(const QString& text, QColor colour, Qt::Alignment alignment, QMarginsF padding) {
  return table::GridCell::ofText(text, colour, 15, alignment | Qt::AlignVCenter, padding);
}

}  // namespace

QColor PlatePageContent::rateColour(std::optional<double> rate, bool reversed) {
  const theme::HotSectorStyle& s = theme::hotSectorStyle();
  if (!rate || *rate == 0) return s.flat;
  const bool up = *rate > 0;
  return up != reversed ? s.rise : s.fall;
}

QString PlatePageContent::nameTitle() const {
  return L10n::text(_type == 1 ? Msg::quotes_profiles_brief_plate_name : Msg::quotes_profiles_brief_project_name);
}

PlatePageContent::PlatePageContent(PlateViewModel& viewModel, int type, QString title, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel), _type(type), _title(std::move(title)) {
  connect(&_viewModel, &state::ChangeNotifier::changed, this, [this] {
    if (_rebuildPending) return;
    _rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
      _rebuildPending = false;
      rebuild();
    });
  });
  rebuild();
}

void PlatePageContent::rebuild() {
  const PlateStates& s = _viewModel.states();
  const bool reversed = theme::AppTheme::of(this).color().reverse;
  big_table::BigTable2::Options o;
  o.data = rowsToVariantMaps(s.list.value());
  big_table::TableColumn name;
  name.key = QStringLiteral("name");
  name.title = nameTitle();
  name.expand = true;
  name.cellBuilder = [](const QVariant& value, const QVariantMap&, const QString&) {
    return textCell(value.toString(), theme::hotSectorStyle().titleFg, Qt::AlignLeft, QMarginsF(12, 0, 0, 0));
  };
  big_table::TableColumn rate;
  rate.key = QStringLiteral("changeRate");
  rate.title = L10n::text(Msg::marketTab_price_limit);
  rate.width = 75;
  rate.sortable = true;
  rate.alignment = Qt::AlignRight | Qt::AlignVCenter;
  rate.cellBuilder = [reversed](const QVariant& value, const QVariantMap&, const QString&) {
    const std::optional<double> number = numberOf(value);
    const QString text = number ? core::PercentFormatter::changeRate().format(number) : QStringLiteral("--");
    return textCell(text, rateColour(number, reversed), Qt::AlignRight, {});
  };
  big_table::TableColumn top;
  top.key = QStringLiteral("topStockName");
  top.title = L10n::text(Msg::quotes_profiles_brief_neck_up_share);
  top.width = 120;
  top.alignment = Qt::AlignRight | Qt::AlignVCenter;
  top.cellBuilder = [](const QVariant& value, const QVariantMap&, const QString&) {
    const QString text = value.typeId() == QMetaType::QString && !value.toString().isEmpty()
                             ? app_core::toSBC(value.toString())
                             : QStringLiteral("--");
    return textCell(text, theme::hotSectorStyle().titleFg, Qt::AlignRight, QMarginsF(4, 0, 12, 0));
  };
  o.columns = {std::move(name), std::move(rate), std::move(top)};
  o.sortColumn = 1;
  o.sortOrder = s.sortType.value() == 0 ? core::Order::ASC : core::Order::DESC;
  o.rowHeight = 50;
  o.controller = &_controller;
  o.rowBottomLine = true;
  o.rowDecoration = theme::hotSectorStyle().pageBg;
  o.headerDecoration = theme::hotSectorStyle().pageBg;
  QPointer<PlatePageContent> self(this);
  const int type = _type;
  o.onRefresh = [self, type]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<ListResult> task = self->_viewModel.fetchStockList(false, type, 1);
    const ListResult result = co_await std::move(task);
    if (self) self->_controller.setLoadable();
    if (result.isFailure()) throw std::runtime_error("refresh failed");
  };
  o.onLoadMore = [self, type]() -> QCoro::Task<std::optional<bool>> {
    if (!self) co_return false;
    QCoro::Task<std::optional<ListResult>> task = self->_viewModel.fetchMore(type);
    const std::optional<ListResult> result = co_await std::move(task);
    if (!result) co_return false;
    if (result->isFailure()) throw std::runtime_error("load failed");
    co_return result->success().hasNextPage;
  };
  o.onSort = [self](int, core::Order) {
    if (self) self->toggleSort();
  };
  o.onRowTap = [](const QVariantMap& row, int) { openListRowDetail(row, core::AssetTargetType::plate, true); };
  o.rowIdentity = [](const QVariantMap& row, int) { return row.value(QStringLiteral("symbol")).toString(); };
  if (_table) {
    _table->setOptions(std::move(o));
  } else {
    _table = new big_table::BigTable2(std::move(o), this);
    _table->setObjectName(QStringLiteral("plateTable"));
    _table->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
    _table->show();
  }
}

void PlatePageContent::toggleSort() {
  const int next = _viewModel.states().sortType.value() == 0 ? 1 : 0;
  QPointer<PlatePageContent> self(this);
  async::spawn([self, next, type = _type]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<ListResult> task = self->_viewModel.fetchStockList(false, type, 1, std::nullopt, next);
    const ListResult result = co_await std::move(task);
    if (!self || result.isFailure() || result.success().superseded) co_return;
    self->_controller.setLoadable();
    QTimer::singleShot(0, self.data(), [self] {
      if (self) self->_controller.animateTo();
    });
  });
}

void PlatePageContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_table) _table->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
}

void PlatePageContent::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const theme::HotSectorStyle& look = theme::hotSectorStyle();
  painter.fillRect(QRect(0, 0, width(), kTitleBarHeight), look.pageBg);
  const QColor ink = look.titleFg;
  painter.setPen(QPen(ink, 2));
  const QRectF back = backRect();
  QPainterPath chevron;
  chevron.moveTo(back.center().x() + 4, back.top() + 4);
  chevron.lineTo(back.center().x() - 4, back.center().y());
  chevron.lineTo(back.center().x() + 4, back.bottom() - 4);
  painter.drawPath(chevron);
  const QRectF search = searchRect();
  QPainterPath lens;
  lens.addEllipse(QRectF(search.left() + 3, search.top() + 3, 12, 12));
  lens.moveTo(search.left() + 13.5, search.top() + 13.5);
  lens.lineTo(search.right() - 3, search.bottom() - 3);
  painter.drawPath(lens);
  QFont font = painter.font();
  font.setPixelSize(18);
  font.setWeight(QFont::Medium);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRect(40, 0, width() - 80, kTitleBarHeight), Qt::AlignCenter, _title);
}

void PlatePageContent::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  auto* app = controller::AppController::instance();
  const QPoint at = event->position().toPoint();
  if (backRect().adjusted(-8, -8, 8, 8).contains(at)) {
    if (auto* navigator = navigator::Navigator::of(this)) navigator->pop();
  } else if (searchRect().adjusted(-8, -8, 8, 8).contains(at) && app) {
    QVariantMap arguments{{QStringLiteral("searchType"), QStringLiteral("plate")}};
    async::spawn(app->push(QStringLiteral("/main2/search"), controller::RouteArguments(arguments)));
  }
}

PlatePage::PlatePage(int type, QString title, QWidget* parent)
    : QWidget(parent), _viewModel(std::make_shared<PlateViewModel>()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PlateViewModel* vm = _viewModel.get();
  auto* provider = new view_model::ViewModelProvider(
      {view_model::owned(_viewModel)},
      [this, vm, type, title](QWidget&) {
        _content = new PlatePageContent(*vm, type, title);
        return _content;
      },
      [vm, type](QWidget&) { async::spawn(vm->fetchStockList(false, type)); }, this);
  layout->addWidget(provider);
}

}  // namespace qorvi::module::quotes
