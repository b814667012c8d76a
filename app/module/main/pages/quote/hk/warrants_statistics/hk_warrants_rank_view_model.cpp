#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_view_model.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "app/widgets/table/grid_cell.h"
#include "app_theme/custom_color.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using tables::BuildContext;
using tables::TableItemData;

namespace {

QString typeName(core::WarrantStatisticsType type) {
  const std::string_view name = utils::enumName(type);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The long part in the rise colour, the short part in the fall colour, side
// by side in the ratio of the two rates' integer parts.
class RatioBar final : public table::CellElement {
public:
  RatioBar(double longPart, double shortPart) : _long(longPart), _short(shortPart) {}
  void paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const override {
    const QRectF bar = rect.adjusted(8, 9, -8, -9);
    const double sum = _long + _short;
    if (sum <= 0 || bar.width() <= 0 || !state.palette) return;
    const qreal longWidth = bar.width() * _long / sum;
    p.fillRect(QRectF(bar.left(), bar.top(), longWidth, bar.height()), state.palette->raiseFall(1));
    p.fillRect(QRectF(bar.left() + longWidth, bar.top(), bar.width() - longWidth, bar.height()), state.palette->raiseFall(-1));
  }
  [[nodiscard]] double longPart() const { return _long; }

private:
  double _long;
  double _short;
};

}  // namespace

HKWarrantsRankViewModel::HKWarrantsRankViewModel(core::WarrantStatisticsType type, QObject* parent)
    : RankListViewModel(tables::RankSortInfo{QStringLiteral("warrantAmount"), tables::RankSortType::DESC},
                        {.table = {.pageSize = kPageSize, .showIndex = false}, .notifyOnFailure = true}, parent),
      _type(type) {
  start();
  QPointer<HKWarrantsRankViewModel> self(this);
  _tabChange.hold(kTabChangeAction + typeName(type), [self](QVariantMap) -> QCoro::Task<QVariant> {
    if (self) self->onTabChange();
    co_return QVariant();
  });
}

HKWarrantsRankViewModel::~HKWarrantsRankViewModel() { dispose(); }

void HKWarrantsRankViewModel::dispose() {
  _tabChange.release();
  RankListViewModel::dispose();
}

QString HKWarrantsRankViewModel::typeName(core::WarrantStatisticsType type) { return main::typeName(type); }

void HKWarrantsRankViewModel::init() { setColumns(getColumns()); }

QString HKWarrantsRankViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].quote->symbol;
}

void HKWarrantsRankViewModel::setSelectStack(const QString& symbol) {
  invokeAppAction(kSetSymbolAction, {{QStringLiteral("symbol"), symbol}, {QStringLiteral("type"), typeName(_type)}});
  notifyListeners();
}

void HKWarrantsRankViewModel::onItemTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  RankListViewModel::onItemTap(context, index);
  setSelectStack(getItemSymbol(index));
}

void HKWarrantsRankViewModel::onTabChange() {
  if (rowCount() == 0) return;
  if (selectIndex() < 0 || selectIndex() >= rowCount()) updateSelectIndex(0);
  setSelectStack(getItemSymbol(selectIndex()));
}

void HKWarrantsRankViewModel::searchSelection() {
  // The ranking's selection is its own: it names the underlying panel D shows.
  if (selectIndex() >= 0 && selectIndex() < rowCount()) return;
  RankListViewModel::searchSelection();
}

bool HKWarrantsRankViewModel::isHongKongUnderlying(const std::optional<QString>& symbol) {
  const QString text = symbol.value_or(QString());
  const int dot = text.lastIndexOf(u'.');
  const QString market = dot < 0 ? QString() : text.mid(dot + 1).toLower();
  return market != u"sh" && market != u"sz" && market != u"us";
}

QCoro::Task<tables::TableBaseViewModelBase::ApplyPage> HKWarrantsRankViewModel::loadPage(PageRequest request) {
  QPointer<HKWarrantsRankViewModel> self(this);
  const bool append = request.isAppend;
  QCoro::Task<ApplyPage> loading = RankListViewModel::loadPage(std::move(request));
  ApplyPage apply = co_await std::move(loading);
  if (!self || !apply) co_return apply;
  co_return [this, apply = std::move(apply), append] {
    apply();
    // A fresh page tells the warrants list about its first underlying.
    if (append || rowCount() == 0) return;
    updateSelectIndex(0);
    setSelectStack(getItemSymbol(0));
  };
}

QCoro::Task<std::optional<HKWarrantsRankViewModel::Page>> HKWarrantsRankViewModel::requestPage(PageRequest request) {
  auto answer = co_await quote::CapitalFetchHandler::getWarrantRank(request.pageNum, request.pageSize, request.sortInfo.sortField,
                                                                    PageSizeRule::wireSortType(request.sortInfo), _type);
  if (!answer.isSuccess()) co_return std::nullopt;
  Page page;
  const auto& [lastPage, beans] = answer.success();
  for (const quote::WarrantRankBean& bean : beans) {
    if (!bean.symbol || !isHongKongUnderlying(bean.symbol)) continue;
    page.rows.push_back({bean, cachedOrPlaceholder(*bean.symbol)});
  }
  page.hasMore = !lastPage;
  co_return page;
}

std::shared_ptr<const table::CellElement> HKWarrantsRankViewModel::ratioBar(const quote::WarrantRankBean& bean) {
  const double longPart = std::trunc(bean.longPositionRate.value_or(0));
  const double shortPart = std::trunc(bean.shortPositionRate.value_or(0));
  if (longPart + shortPart <= 0) return nullptr;
  return std::make_shared<RatioBar>(longPart, shortPart);
}

std::vector<HKWarrantsRankViewModel::Column> HKWarrantsRankViewModel::getColumns() {
  std::vector<Column> columns;
  const auto add = [&columns](const char* field, RankCell<WarrantRankRow> cell, Ext::ColumnOptions options) {
    columns.push_back(Ext::createColumn<WarrantRankRow>(QString::fromLatin1(field), std::move(cell), std::move(options)));
  };
  add("symbol", [](BuildContext, int, const WarrantRankRow& r) { return Ext::columnSymbol(*r.quote); }, {.flex = 80});
  add("name", [](BuildContext c, int, const WarrantRankRow& r) { return Ext::columnName(*r.quote, c); }, {.flex = 123});
  add("ownerAmount", [](BuildContext c, int, const WarrantRankRow& r) { return Ext::columnAmount(c, *r.quote); },
      {.flex = 88});
  add("warrantAmount",
      [](BuildContext, int, const WarrantRankRow& r) {
        return TableItemData({.content = core::formatNum(r.bean.warrantAmount, {.fractionDigits = 2, .largeShort = true}),
                              .rawValue = r.bean.warrantAmount.value_or(0)});
      },
      {.flex = 103});
  add("ratio", [](BuildContext, int, const WarrantRankRow& r) { return TableItemData({.element = ratioBar(r.bean)}); },
      {.width = 80});
  return columns;
}

}  // namespace qorvi::module::main
