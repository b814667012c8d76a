#include "app/module/main/pages/function/rollover_record/rollover_record_page.h"

#include "app/config/statistic/click_events.h"
#include "app/module/utils/function/records/record_empty_state.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/module/utils/function/records/record_page.h"
#include "app/module/utils/function/records/roll_over_list_tile.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/rollover_filters.h"
#include "app/widgets/controls/export_button.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "app_theme/record_list_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <QPainter>

namespace qorvi::module::main {

using providers::RolloverInfo;

namespace {

const theme::RolloverCardStyle& cardStyle() {
  static const theme::RolloverCardStyle s;
  return s;
}

// The header's right end: a divider inset 11 from the top and bottom, the
// export button, a 12 gap.
constexpr int kDividerInset = 11;
constexpr int kTrailGap = 12;

class HeaderTrail final : public QWidget {
public:
  HeaderTrail(ui::ExportButton* button, QWidget* parent) : QWidget(parent), _button(button) {
    _button->setParent(this);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QSize sizeHint() const override {
    return {1 + _button->sizeHint().width() + kTrailGap, theme::RecordFilterStyle{}.stripHeight};
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    const QSize hint = _button->sizeHint();
    _button->setGeometry(1, (height() - hint.height()) / 2, hint.width(), hint.height());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(0, kDividerInset, 1, std::max(0, height() - 2 * kDividerInset)),
               theme::AppTheme::of(this).color().primaryDivider);
  }

private:
  ui::ExportButton* _button;
};

}  // namespace

RolloverRecordPage::RolloverRecordPage(RolloverRecordViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("rolloverRecordPage"));
  const function::RecordPageParts parts = function::buildRecordPage(
      this, QString(), [this](int index) { tapHeaderItem(index); }, [this] { closePanel(); },
      _model.scrollController());
  _strip = parts.strip;
  _list = parts.list;
  _dropDown = parts.dropDown;
  _strip->setIdleSecondary(true);
  const QPointer<RolloverRecordViewModel> vm(&_model);
  _export = new ui::ExportButton([vm] {
    if (vm) async::spawn(vm->exportRollovers());
  });
  _trail = new HeaderTrail(_export, _strip);
  _strip->setTrailingWidth(_trail->sizeHint().width());
  _strip->installEventFilter(this);
  const QPointer<RolloverRecordPage> self(this);
  _model.setOnNameFound([self] {
    if (self) self->rebuild();
  });
  rebuild();
}

bool RolloverRecordPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _strip && event->type() == QEvent::Resize) {
    const int width = _trail->sizeHint().width();
    _trail->setGeometry(_strip->width() - width, 0, width, _strip->height());
  }
  return QWidget::eventFilter(watched, event);
}

bool RolloverRecordPage::isItemOpen(int index) const {
  return _model.store().showFilter.value() && _model.filterPanelIndex == index;
}

bool RolloverRecordPage::isItemHighlighted(int index) const {
  if (isItemOpen(index)) return true;
  return index == 0 ? _model.marketFilter != core::MarketFilterStatus::ALL
                    : _model.directionFilter != core::DirectionFilterStatus::ALL;
}

void RolloverRecordPage::refreshHeader() {
  QVector<function::RecordFilterItem> items;
  for (int i = 0; i < 2; ++i) items.push_back({_model.filterTitles.value(i), isItemHighlighted(i), isItemOpen(i)});
  _strip->setItems(std::move(items));
  const int wanted = _model.store().showFilter.value() ? _model.filterPanelIndex : -1;
  if (wanted != _shownPanel) {
    _shownPanel = wanted;
    QWidget* panel = nullptr;
    if (wanted == 0) {
      panel = new ui::StatusFilter(
          _model.marketFilter, [this](core::MarketFilterStatus type, const QString& title) { applyMarket(type, title); },
          this);
    } else if (wanted == 1) {
      panel = new ui::DirectionFilter(
          _model.directionFilter,
          [this](core::DirectionFilterStatus type, const QString& title) { applyDirection(type, title); }, this);
    }
    _dropDown->setPanel(panel);
  }
  _dropDown->setShown(wanted == 0 || wanted == 1);
}

void RolloverRecordPage::rebuild() {
  refreshHeader();
  const auto records = std::make_shared<std::vector<RolloverInfo>>(_model.rolloverList);
  const bool empty = records->empty();
  ui::GroupTableView::Inputs in;
  in.style = ui::ViewStyle::plain;
  in.numberOfSections = 1;
  in.numberOfRowsInSection = [records](int) { return int(records->size()); };
  in.rowHeight = [empty](ui::IndexPath) { return empty ? function::kWindowEmptyHeight : cardStyle().height + cardStyle().margin; };
  const QPointer<RolloverRecordViewModel> vm(&_model);
  in.itemBuilder = [records, empty, vm](ui::GroupTableView& list, ui::IndexPath path) -> ui::GroupListItemPtr {
    if (empty) return function::recordEmptyState(function::kWindowEmptyHeight, function::kWindowEmptyTop);
    if (path.row < 0 || path.row >= int(records->size()) || !vm) return nullptr;
    const RolloverInfo& info = (*records)[std::size_t(path.row)];
    // Looked up once per security on this page; "--" until the answer comes.
    const QString name = vm->displayName(function::rolloverSymbol(info), &list).value_or(QStringLiteral("--"));
    return std::make_shared<function::RollOverListTile>(info, cardStyle().height, name);
  };
  in.isEmpty = empty;
  function::wireRecordListLoads(in, vm.data(), [vm](bool isReload) { return vm->filterRequestData(isReload); });
  _list->setInputs(std::move(in));
}

void RolloverRecordPage::tapHeaderItem(int index) {
  const bool show = _model.filterPanelIndex == index ? !_model.store().showFilter.value() : true;
  _model.filterPanelIndex = index;
  _model.store().showFilter = show;
  // At once: the rebuild the store asks for comes a loop turn later.
  refreshHeader();
  (void)(index == 0 ? config::statistic::ClickEvents::marketTypeSelect()
                    : config::statistic::ClickEvents::rolloverDirectionSelect())
      .report();
}

void RolloverRecordPage::closePanel() {
  _model.store().showFilter = false;
  refreshHeader();
}

void RolloverRecordPage::reload() {
  _model.rolloverList.clear();
  _model.store().rolloverRecords = _model.rolloverList;
  rebuild();
  async::spawn(_model.filterRequestData(true));
}

void RolloverRecordPage::applyMarket(core::MarketFilterStatus type, const QString& title) {
  _model.filterTitles[0] = title;
  _model.marketFilter = type;
  _model.store().showFilter = false;
  reload();
}

void RolloverRecordPage::applyDirection(core::DirectionFilterStatus type, const QString& title) {
  _model.filterTitles[1] = title;
  _model.directionFilter = type;
  _model.store().showFilter = false;
  reload();
}

RolloverRecordContainer::RolloverRecordContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("rolloverRecordContainer"));
  _builder = function::buildRecordScreen<RolloverRecordViewModel>(
      this, _page, [](RolloverRecordViewModel& model) { return new RolloverRecordPage(model); },
      [](RolloverRecordViewModel& model) { async::spawn(model.filterRequestData(true)); });
}

RolloverRecordViewModel& RolloverRecordContainer::model() const {
  return static_cast<view_model::ViewModelBuilder<RolloverRecordViewModel>*>(_builder)->model();
}

QString RolloverRecordWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_rollover_record_title();
}

QWidget* RolloverRecordWindowInfo::windowEntry(QWidget* parent) { return new RolloverRecordContainer(parent); }

std::shared_ptr<window::WindowInfo> rolloverRecordWindowInfoCreator(const Json&) {
  return std::make_shared<RolloverRecordWindowInfo>();
}

}  // namespace qorvi::module::main
