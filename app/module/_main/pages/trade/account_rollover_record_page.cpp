#include "app/module/_main/pages/trade/account_rollover_record_page.h"

#include "app/module/utils/function/records/record_empty_state.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/module/utils/function/records/roll_over_list_tile.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/chips/rollover_filters.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/record_list_style.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QVBoxLayout>

namespace qorvi::module::main2::trade {

using function::buildRecordPage;
using function::buildRecordScreen;
using function::RecordFilterItem;
using function::RecordPageParts;
using function::recordEmptyState;

using providers::ListLoadStatus;
using providers::RolloverInfo;

namespace {

const theme::RolloverCardStyle& cardStyle() {
  static const theme::RolloverCardStyle s;
  return s;
}

// The wire value is the value's name ("HKEX", "D").
template <class E>
QString wireName(E value) {
  const std::string_view name = utils::enumName(value);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The cached quote's display name ("--" when the cache has none).
QString cachedName(const RolloverInfo& info, QWidget* context) {
  const QString symbol = function::rolloverSymbol(info);
  if (symbol.isEmpty()) return {};
  const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
  return model ? quotes::QuoteModelExt::getDisplayName(*model, context, false) : QStringLiteral("--");
}

}  // namespace

AccountRolloverRecordPage::AccountRolloverRecordPage(RolloverRecordViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("accountRolloverRecordPage"));
  const l10n::L10n texts = l10n::L10n::of(parent ? parent : this);
  _filterTitles = {texts.trade_rollover_mark_title(), texts.trade_rollover_direction_title()};

  const RecordPageParts parts = buildRecordPage(this, texts.tradeTab_entryName19(), [this](int index) { tapFilterItem(index); },
                                                 [this] { closeDropDown(); });
  _strip = parts.strip;
  _list = parts.list;
  _dropDown = parts.dropDown;

  rebuild();
  async::spawn(filterRequestData());
}

AccountRolloverRecordPage::~AccountRolloverRecordPage() = default;

bool AccountRolloverRecordPage::isItemHighlighted(int index) const {
  const bool open = _isFilterOpen && _filterIndex == index;
  if (index == 0) return open || _market != core::MarketFilterStatus::ALL;
  return open || _direction != core::DirectionFilterStatus::ALL;
}

void AccountRolloverRecordPage::refreshStrip() {
  QVector<RecordFilterItem> items;
  for (int i = 0; i < 2; ++i) {
    items.push_back({_filterTitles.value(i), isItemHighlighted(i), _isFilterOpen && _filterIndex == i});
  }
  _strip->setItems(std::move(items));
  const int wanted = _isFilterOpen ? _filterIndex : -1;
  if (wanted != _shownPanel) {
    _shownPanel = wanted;
    QWidget* panel = nullptr;
    if (wanted == 0) {
      panel = new ui::StatusFilter(_market, [this](core::MarketFilterStatus type, const QString& title) {
        applyMarket(type, title);
      }, this);
    } else if (wanted == 1) {
      panel = new ui::DirectionFilter(_direction, [this](core::DirectionFilterStatus type, const QString& title) {
        applyDirection(type, title);
      }, this);
    }
    _dropDown->setPanel(panel);
  }
  _dropDown->setShown(wanted >= 0);
}

void AccountRolloverRecordPage::rebuild() {
  _rolloverList = _model.rolloverList();
  refreshStrip();
  const auto records = std::make_shared<std::vector<RolloverInfo>>(_rolloverList);
  const bool empty = records->empty();
  ui::GroupTableView::Inputs in;
  in.style = ui::ViewStyle::plain;
  in.numberOfSections = 1;
  in.numberOfRowsInSection = [records](int) { return int(records->size()); };
  in.rowHeight = [](ui::IndexPath) { return cardStyle().height + cardStyle().margin; };
  in.itemBuilder = [records, empty](ui::GroupTableView& list, ui::IndexPath path) -> ui::GroupListItemPtr {
    if (empty) return recordEmptyState(list);
    if (path.row < 0 || path.row >= int(records->size())) return nullptr;
    const RolloverInfo& info = (*records)[std::size_t(path.row)];
    return std::make_shared<function::RollOverListTile>(info, cardStyle().height, cachedName(info, &list));
  };
  in.isEmpty = empty;
  in.isError = _loadStatus == ListLoadStatus::failed;
  in.isLoading = _loadStatus == ListLoadStatus::loading;
  const QPointer<AccountRolloverRecordPage> self(this);
  in.onRefresh = [self]() -> QCoro::Task<ListLoadStatus> {
    if (!self) co_return ListLoadStatus::failed;
    QCoro::Task<ListLoadStatus> asked = self->filterRequestData(true);
    co_return co_await std::move(asked);
  };
  in.onLoadMore = [self]() -> QCoro::Task<ListLoadStatus> {
    if (!self) co_return ListLoadStatus::failed;
    QCoro::Task<ListLoadStatus> asked = self->filterRequestData(false);
    co_return co_await std::move(asked);
  };
  in.onReload = [self] {
    if (self) async::spawn(self->filterRequestData(true));
  };
  _list->setInputs(std::move(in));
}

void AccountRolloverRecordPage::setLoadStatus(ListLoadStatus status) {
  _loadStatus = status;
  rebuild();
}

QCoro::Task<ListLoadStatus> AccountRolloverRecordPage::filterRequestData(bool isReload) {
  const QPointer<AccountRolloverRecordPage> self(this);
  const int request = ++_requests;
  setLoadStatus(ListLoadStatus::loading);
  QMap<QString, QString> filter{{QStringLiteral("market"), wireName(_market)},
                                {QStringLiteral("rolloverType"), wireName(_direction)}};
  QCoro::Task<ListLoadStatus> asked = _model.requestTradeRollovers(std::move(filter), isReload);
  const ListLoadStatus status = co_await std::move(asked);
  if (self && request == self->_requests) self->setLoadStatus(status);
  co_return status;
}

void AccountRolloverRecordPage::tapFilterItem(int index) {
  _isFilterOpen = _filterIndex == index ? !_isFilterOpen : true;
  _filterIndex = index;
  refreshStrip();
}

void AccountRolloverRecordPage::closeDropDown() {
  _isFilterOpen = false;
  refreshStrip();
}

void AccountRolloverRecordPage::applyMarket(core::MarketFilterStatus market, const QString& title) {
  _filterTitles[0] = title;
  _market = market;
  closeDropDown();
  _model.resetList();
  async::spawn(filterRequestData());
}

void AccountRolloverRecordPage::applyDirection(core::DirectionFilterStatus direction, const QString& title) {
  _filterTitles[1] = title;
  _direction = direction;
  closeDropDown();
  _model.resetList();
  async::spawn(filterRequestData());
}

AccountRolloverRecordContainer::AccountRolloverRecordContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountRolloverRecordContainer"));
  _builder = buildRecordScreen<RolloverRecordViewModel>(this, _page, [](RolloverRecordViewModel& model) {
    return new AccountRolloverRecordPage(model);
  });
}

RolloverRecordViewModel& AccountRolloverRecordContainer::model() const {
  return static_cast<view_model::ViewModelBuilder<RolloverRecordViewModel>*>(_builder)->model();
}

}  // namespace qorvi::module::main2::trade
