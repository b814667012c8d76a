#include "app/module/utils/watchlist/lists/watchlist_tab.h"

#include "app/module/env_types/environment_data.h"
#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "app/module/utils/watchlist/lists/group_open_button.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_recommends.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/window/watchlist_group_manager_window.h"
#include "app/providers/user_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

namespace {

// A small painted glyph button whose colour follows the hover.
class GlyphButton final : public QWidget {
public:
  GlyphButton(char32_t glyph, int size, QSize box, std::function<void()> onTap, QWidget* parent = nullptr)
      : QWidget(parent), _glyph(glyph), _size(size), _onTap(std::move(onTap)) {
    setFixedSize(box);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& palette = theme::AppTheme::of(this).color();
    theme::paintIconGlyph(p, rect(), _glyph, _size, underMouse() ? palette.secondary : palette.secondaryText);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (_onTap) _onTap();
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QWidget::event(e);
  }

private:
  char32_t _glyph;
  int _size;
  std::function<void()> _onTap;
};

constexpr char32_t kSettingsGlyph = 0xE610;

}  // namespace

QString WatchListTopBar::label(const QString& name) {
  QFont f;
  f.setPixelSize(14);
  return QFontMetricsF(f).elidedText(name, Qt::ElideRight, kLabelMaxWidth);
}

WatchListTopBar::WatchListTopBar(Options options, QWidget* parent) : QWidget(parent), _o(std::move(options)) {
  setFixedHeight(kHeight + 1);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 1);
  row->setSpacing(0);
  ui::CustomTabBar::Options t;
  for (const QString& name : _o.names) t.tabs << label(name);
  t.tabController = _o.controller;
  t.onTap = _o.onTap;
  t.isScrollable = true;
  t.fontSize = 14;
  t.indicatorColor = ui::ThemedColor::fixed(Qt::transparent);
  _tabs = new ui::CustomTabBar(t);
  for (int i = 0; i < _o.names.size(); ++i) _tabs->setProperty(("key_" + QString::number(i)).toUtf8(), QStringLiteral("self_group_") + _o.names[i]);
  row->addWidget(_tabs, 1);
  // The menu of every group, shown only while the tabs overflow.
  _open = new GroupOpenButton;
  _open->hide();
  row->addWidget(_open);
  auto* settings = new GlyphButton(kSettingsGlyph, 20, QSize(32, kHeight), _o.onSettings);
  settings->setObjectName(QStringLiteral("btn_group_manage_set"));
  _settings = settings;
  row->addWidget(_settings);
  // Ignores the mouse while nobody is signed in.
  setAttribute(Qt::WA_TransparentForMouseEvents, !_o.enabled);
  updateOverflow();
}

void WatchListTopBar::updateOverflow() {
  const bool overflow = _tabs->sizeHint().width() > _tabs->width() && _tabs->width() > 0;
  if (overflow == _overflow) return;
  _overflow = overflow;
  _open->setVisible(_overflow);
}

bool WatchListTopBar::event(QEvent* e) {
  if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) updateOverflow();
  return QWidget::event(e);
}

void WatchListTopBar::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The tab bar's width follows once the layout ran.
  QMetaObject::invokeMethod(this, [this] { updateOverflow(); }, Qt::QueuedConnection);
}

void WatchListTopBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  p.fillRect(rect(), palette.contentBackground);
  p.fillRect(QRect(0, kHeight, width(), 1), palette.primaryDivider);
}

QWidget* createStockListContainer(int groupId, QWidget* parent) {
  auto vm = std::make_shared<WatchStocksListViewModel>(groupId);
  auto* list = new WatchStocksList(vm);
  list->setObjectName(QString::number(groupId));
  auto* container = new ui::RefreshContainer(list, [w = std::weak_ptr<WatchStocksListViewModel>(vm)]() -> QCoro::Task<void> {
    if (auto model = w.lock()) {
      QCoro::Task<void> refresh = model->refresh();
      co_await std::move(refresh);
    }
  }, std::nullopt, parent);
  return env_types::withWatchGroup<WatchlistGroup>(container, WatchlistManager::shared().lookupGroup(groupId));
}

WatchStocks::WatchStocks(std::shared_ptr<WatchStocksViewModel> model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
  // The drop-down of the top bar reads the tabs' model.
  state::ProviderScope::of(this).provide<WatchStocksViewModel>(_model.get());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  rebuild();
  const auto follow = [this] {
    const bool signedIn = providers::UserManager::shared().isLogin();
    if (shownIds() != _ids || signedIn != _signedIn) rebuild();
  };
  _model->listen(this, follow);
  // A sign-in that lands after the groups (a sub-window receives both from
  // the main window) swaps the recommendations for the group tabs.
  providers::UserManager::shared().listen(this, follow);
}

void WatchStocks::attachToSelfStock() {
  if (_attached || !_controller) return;
  // Built before it sat in the left list, the tabs attach when shown.
  if (auto* self = SelfStockVieModel::of(this)) {
    self->setGroupTabController(_controller);
    _attached = true;
  }
}

void WatchStocks::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  attachToSelfStock();
}

QList<int> WatchStocks::shownIds() const {
  QList<int> out;
  for (const auto& g : WatchStocksViewModel::getGroupList()) out << g.groupId;
  return out;
}

WatchStocksList* WatchStocks::listOf(int groupId) const {
  if (!_pages) return nullptr;
  const int index = static_cast<int>(_ids.indexOf(groupId));
  QWidget* page = index >= 0 ? _pages->page(index) : nullptr;
  return page ? page->findChild<WatchStocksList*>() : nullptr;
}

void WatchStocks::rebuild() {
  _ids = shownIds();
  _signedIn = providers::UserManager::shared().isLogin();
  const auto groups = WatchStocksViewModel::getGroupList();
  const int start = std::clamp(_model->currentTabIndex(), 0, std::max(0, static_cast<int>(groups.size()) - 1));
  auto* controller = new ui::TabController(static_cast<int>(groups.size()), start, this, this);
  if (_controller) _controller->deleteLater();
  _controller = controller;
  _model->setTabController(controller);
  _attached = false;
  attachToSelfStock();
  connect(controller, &ui::TabController::changed, this, [this, c = QPointer<ui::TabController>(controller)] {
    if (c && _model->currentTabIndex() != c->index()) _model->setCurrentTabIndex(c->index());
  });
  QStringList names;
  for (const auto& g : groups) names << g.groupName();
  WatchListTopBar::Options o;
  o.names = names;
  o.controller = controller;
  o.enabled = _signedIn;
  o.onTap = [this](int index) { _model->setCurrentTabIndex(index); };
  o.onSettings = [] { async::spawn(WatchlistGroupManagerWindow::show()); };
  auto* bar = new WatchListTopBar(o);
  QWidget* content = nullptr;
  if (!_signedIn) {
    content = new WatchlistRecommends(recommendAddAction(this), 0);
  } else {
    const QList<int> ids = _ids;
    auto* pages = new ui::TabBarView(controller, [ids](int index, QWidget* parent) -> QWidget* {
      return createStockListContainer(ids.value(index), parent);
    });
    pages->setSwipeEnabled(false);
    _pages = pages;
    content = pages;
  }
  auto* top = new ui::FocusArea(bar);
  if (_topBar) {
    QWidget* old = _topBar->parentWidget() == this ? _topBar : _topBar->parentWidget();
    layout()->removeWidget(old);
    old->deleteLater();
  }
  if (_content) {
    layout()->removeWidget(_content);
    _content->deleteLater();
  }
  _topBar = bar;
  _content = content;
  static_cast<QVBoxLayout*>(layout())->addWidget(top);
  static_cast<QVBoxLayout*>(layout())->addWidget(content, 1);
}

WatchlistTab::WatchlistTab(QWidget* parent) : QWidget(parent) {
  if (providers::UserManager::shared().isLogin()) async::spawn(WatchlistManager::shared().fetchGroups(false));
  async::spawn([]() -> QCoro::Task<void> {
    auto fetch = quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList();
    co_await std::move(fetch);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _stocks = new WatchStocks(std::make_shared<WatchStocksViewModel>(), this);
  layout->addWidget(_stocks);
}

}  // namespace qorvi::module::watchlist
