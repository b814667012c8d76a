#include "app/module/watchlist/pages/group_manager/watchlist_manage_right.h"

#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"
#include "app/module/watchlist/pages/stock_manage/manage_action_button.h"
#include "app/module/watchlist/pages/stock_manage/stock_manage_list.h"
#include "app/module/watchlist/pages/stock_manage/stock_manage_tile.h"
#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

namespace {

constexpr int kPaneHeaderHeight = 28;

// The pinned header: select-all, then "代码", "名称" and "市场"/"币种".
class AssetTableHeader final : public QWidget {
public:
  AssetTableHeader(WatchStocksManageViewModel* model, QWidget* parent) : QWidget(parent), _model(model) {
    setObjectName(QStringLiteral("asset_table_header"));
    setFixedHeight(kPaneHeaderHeight);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!_model) return;
    QPainter p(this);
    const auto& c = theme::AppTheme::of(this).color();
    p.fillRect(rect(), c.contentBackground);
    p.fillRect(QRectF(0, height() - 1, width(), 1), c.primaryDivider);
    paintManageCheckBox(p, QRectF(11, (kPaneHeaderHeight - 14) / 2.0, 14, 14), _model->isAllSelect(), this);
    const l10n::L10n t{};
    QFont f = font();
    f.setPixelSize(12);
    QFont bold = f;
    bold.setWeight(QFont::Medium);
    p.setPen(c.secondaryText);
    p.setFont(bold);
    const QRectF code = StockManageTile::codeBox();
    p.drawText(code, Qt::AlignVCenter | Qt::AlignLeft, t.selfTab_group_code());
    p.setFont(f);
    const QRectF name = StockManageTile::nameBox(false);
    p.drawText(name, Qt::AlignVCenter | Qt::AlignLeft, t.selfTab_group_name());
    const QRectF market(name.right() + 16, 0, StockManageTile::kMarketWidth, kPaneHeaderHeight);
    const QString last = _model->isFundGroup() ? t.quotes_table_header_currency() : t.selfTab_group_market();
    p.drawText(market, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(last, Qt::ElideRight, int(market.width())));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (_model && e->button() == Qt::LeftButton && e->position().x() < 11 + 14 + 11) _model->toggleSelectAll();
  }

private:
  QPointer<WatchStocksManageViewModel> _model;
};

// The bordered box of the table, 16 px in from either side.
class AssetTable final : public QWidget {
public:
  AssetTable(WatchStocksManageViewModel* model, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(17, 1, 17, 1);
    column->setSpacing(0);
    auto* header = new AssetTableHeader(model, this);
    column->addWidget(header);
    QPointer<WatchStocksManageViewModel> vm(model);
    column->addWidget(new StockManageList(model,
                                          {.onDelete =
                                               [this, vm](const QString& symbol) {
                                                 if (vm) async::spawn(vm->deleteItem(this, symbol));
                                               }},
                                          this),
                      1);
    if (model) connect(model, &state::ChangeNotifier::changed, header, [header] { header->update(); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(theme::AppTheme::of(this).color().primaryDivider, 1));
    p.drawRect(QRectF(rect()).adjusted(16.5, 0.5, -16.5, -0.5));
  }
};

}  // namespace

WatchStocklistManage::WatchStocklistManage(WatchStocksManageViewModel* model, WatchlistGroupManagerViewModel* groups,
                                           QWidget* parent)
    : QWidget(parent), _model(model), _groups(groups) {
  setObjectName(QStringLiteral("watch_stocklist_manage"));
  const l10n::L10n t{};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(8);
  auto* title = new QLabel(t.selfTab_group_detail(), this);
  title->setTextFormat(Qt::PlainText);
  QFont f = title->font();
  f.setPixelSize(14);
  f.setWeight(QFont::Black);
  title->setFont(f);
  title->setContentsMargins(16, 12, 16, 0);
  column->addWidget(title);
  QPointer<WatchStocksManageViewModel> vm(model);
  _status = new ui::StatusContainer(
      {.onLoad = [vm](QWidget*) { return loadStockManage(vm); },
       .builder = [vm](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* { return new AssetTable(vm, parent); },
       .emptyBuilder = [](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* {
         return new StockManageEmptyView(parent);
       },
       .controller = model->statusController()},
      this);
  column->addWidget(_status, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 16, 0);
  buttons->setSpacing(0);
  buttons->addStretch(1);
  const struct {
    const char* key;
    QString text;
  } actions[] = {{"btn_watch_stock_copy", t.selfTab_groupManageCopyTo()},
                 {"btn_watch_stock_move", t.selfTab_groupManageMoveTo()},
                 {"btn_watch_stock_remove", t.selfTab_groupManageDelete()}};
  for (const auto& a : actions) {
    buttons->addWidget(new ManageActionButton(QString::fromLatin1(a.key), a.text, ManageActionButton::Look::boxed, this));
  }
  column->addLayout(buttons);
  connect(model, &state::ChangeNotifier::changed, this, [this] { sync(); });
  if (groups) connect(groups, &state::ChangeNotifier::changed, this, [this] { sync(); });
  sync();
}

ManageActionButton* WatchStocklistManage::button(const QString& key) const { return findChild<ManageActionButton*>(key); }

void WatchStocklistManage::sync() {
  if (!_model) return;
  const int id = _model->groupId();
  const bool others = _groups && _groups->hasCustomGroupExcept(id);
  const bool any = _model->hasSelect();
  QPointer<WatchStocksManageViewModel> vm(_model);
  auto* copy = button(QStringLiteral("btn_watch_stock_copy"));
  copy->setVisible(others);
  copy->setEnabledAction(any, [this, vm] {
    if (vm) async::spawn(vm->copyAssets(this));
  });
  auto* move = button(QStringLiteral("btn_watch_stock_move"));
  move->setVisible(others && _model->isCustomGroup());
  move->setEnabledAction(any, [this, vm] {
    if (vm) async::spawn(vm->moveAssets(this));
  });
  button(QStringLiteral("btn_watch_stock_remove"))->setEnabledAction(any, [this, vm] {
    if (vm) async::spawn(vm->removeStocks(this));
  });
  update();
}

WatchlistManageRight::WatchlistManageRight(WatchlistGroupManagerViewModel* groups, QWidget* parent)
    : QWidget(parent), _groups(groups) {
  setObjectName(QStringLiteral("watchlist_manage_right"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  connect(groups, &state::ChangeNotifier::changed, this, [this] { follow(); });
  follow();
}

void WatchlistManageRight::follow() {
  if (!_groups || _groups->selectGroupId() == _groupId) return;
  _groupId = _groups->selectGroupId();
  if (_content) _content->deleteLater();
  if (_model) {
    _model->dispose();
    _model->deleteLater();
  }
  _model = new WatchStocksManageViewModel(_groupId, this);
  _content = new WatchStocklistManage(_model, _groups, this);
  layout()->addWidget(_content);
}

WatchStocksManageViewModel* WatchlistManageRight::model() const { return _model; }

WatchStocklistManage* WatchlistManageRight::content() const { return _content; }

}  // namespace qorvi::module::watchlist
