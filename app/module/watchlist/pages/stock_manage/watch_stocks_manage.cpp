#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage.h"

#include "app/module/watchlist/pages/stock_manage/manage_action_button.h"
#include "app/module/watchlist/pages/stock_manage/stock_manage_list.h"
#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

namespace {

constexpr int kEditBarHeight = 46;

// The bottom bar's top line.
class BottomBar final : public QWidget {
public:
  explicit BottomBar(QWidget* parent) : QWidget(parent) { setFixedHeight(kEditBarHeight); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), 0.5), theme::AppTheme::of(this).color().primaryDivider);
  }
};

}  // namespace

WatchStocksManage::WatchStocksManage(WatchStocksManageViewModel* model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("watch_stocks_manage"));
  setFocusPolicy(Qt::StrongFocus);
  const l10n::L10n t{};
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QPointer<WatchStocksManageViewModel> vm(model);
  _status = new ui::StatusContainer(
      {.onLoad = [vm](QWidget*) { return loadStockManage(vm); },
       .builder = [vm](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* {
         return new StockManageList(vm, {}, parent);
       },
       .emptyBuilder = [](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* {
         return new StockManageEmptyView(parent);
       },
       .controller = model->statusController()},
      body);
  column->addWidget(_status, 1);

  auto* bar = new BottomBar(body);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* all = new ManageActionButton(QStringLiteral("btn_select_all"), t.selfTab_groupManageSelectAll(),
                                     ManageActionButton::Look::checkAll, bar);
  row->addWidget(all);
  _systemSlot = new QWidget(bar);
  row->addWidget(_systemSlot, 1);
  const struct {
    const char* key;
    QString text;
  } actions[] = {{"btn_watch_stock_copy", t.selfTab_groupManageCopyTo()},
                 {"btn_watch_stock_move", t.selfTab_groupManageMoveTo()},
                 {"btn_watch_stock_remove", t.selfTab_groupManageDelete()}};
  for (const auto& a : actions) {
    row->addWidget(new ManageActionButton(QString::fromLatin1(a.key), a.text, ManageActionButton::Look::barText, bar), 1);
  }
  column->addWidget(bar);

  auto* save = new ManageActionButton(QStringLiteral("btn_save_order"), t.self_select_tab_save(),
                                      ManageActionButton::Look::barText);
  save->setFixedWidth(save->sizeHint().width() + 8);
  save->setEnabledAction(true, [this] {
    if (_model) async::spawn(_model->saveOrder(this));
  });
  auto* title = new QLabel(QStringLiteral("--"));
  title->setObjectName(QStringLiteral("watch_stocks_manage_title"));
  title->setTextFormat(Qt::PlainText);
  QFont titleFont = title->font();
  titleFont.setPixelSize(18);
  titleFont.setWeight(QFont::Medium);
  title->setFont(titleFont);
  _title = title;
  ui::GeneralScaffold::Options options;
  options.titleWidget = title;
  options.onBack = [this] {
    if (_model) async::spawn(_model->backVerify(this));
  };
  options.showDivider = true;
  options.actions = {save};
  _scaffold = new ui::GeneralScaffold(body, std::move(options), this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(_scaffold);
  connect(model, &state::ChangeNotifier::changed, this, [this] { sync(); });
  sync();
}

ManageActionButton* WatchStocksManage::button(const QString& key) const {
  return findChild<ManageActionButton*>(key);
}

void WatchStocksManage::sync() {
  if (!_model) return;
  auto* label = static_cast<QLabel*>(_title);
  label->setText(_model->group() ? _model->group()->groupName() : QStringLiteral("--"));
  label->adjustSize();
  const bool custom = _model->isCustomGroup();
  const bool any = _model->hasSelect();
  QPointer<WatchStocksManageViewModel> vm(_model);
  auto* all = button(QStringLiteral("btn_select_all"));
  all->setChecked(_model->isAllSelect());
  all->setEnabledAction(true, [vm] {
    if (vm) vm->toggleSelectAll();
  });
  _systemSlot->setVisible(true);
  auto* copy = button(QStringLiteral("btn_watch_stock_copy"));
  copy->setEnabledAction(any, [this, vm] {
    if (vm) async::spawn(vm->copyAssets(this));
  });
  auto* move = button(QStringLiteral("btn_watch_stock_move"));
  move->setVisible(custom);
  move->setEnabledAction(any, [this, vm] {
    if (vm) async::spawn(vm->moveAssets(this));
  });
  auto* remove = button(QStringLiteral("btn_watch_stock_remove"));
  remove->setPrimary(any);
  remove->setEnabledAction(any, [this, vm] {
    if (vm) async::spawn(vm->removeStocks(this));
  });
  // A system group keeps an empty slot of a button's width where "移动至" is.
  auto* row = static_cast<QHBoxLayout*>(_systemSlot->parentWidget()->layout());
  row->setStretchFactor(_systemSlot, custom ? 0 : 1);
  _systemSlot->setVisible(!custom);
}

void WatchStocksManage::keyPressEvent(QKeyEvent* event) {
  // The system back leaves only through the check.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    if (_model) async::spawn(_model->backVerify(this));
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

WatchStocksManagerContainer::WatchStocksManagerContainer(int groupId, QWidget* parent)
    : QWidget(parent), _model(new WatchStocksManageViewModel(groupId, this)), _page(new WatchStocksManage(_model, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_page);
}

}  // namespace qorvi::module::watchlist
