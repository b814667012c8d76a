#include "app/module/ipo/pages/ipo_detail/ipo_detail_page.h"

#include "app/core/enums/asset_target_type.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_header.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/module/utils/ipo/step_widget.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/news_info/notice_list.h"
#include "app/module/utils/profiles/profiles.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_detail_style.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::ipo {

namespace {

using quote::ipo::AvailableItem;

constexpr int kHeaderCaptureIndex = 0;
constexpr int kTabBarCaptureIndex = 100;
constexpr int kProfileCaptureIndex = 10000;

}  // namespace

IpoDetailPage::IpoDetailPage(QString assetId, bool isEmbedded, std::optional<QString> name,
                             std::optional<AvailableItem> availableItem, QWidget* parent, Hooks hooks)
    : QWidget(parent),
      _assetId(std::move(assetId)),
      _embedded(isEmbedded),
      _name(name.value_or(QString())),
      _initialItem(std::move(availableItem)),
      _hooks(std::move(hooks)),
      _viewModel(std::make_unique<IPODetailViewModel>(_hooks.source ? *_hooks.source : IpoDetailSource::remote())) {
  setObjectName(QStringLiteral("ipo_detail_page"));
  theme::AppTheme::repaintOnChange(this);
  // The form and the record open in the IPO window, which also finds the page
  // when it is shown inside that window.
  if (!_hooks.showApply) {
    _hooks.showApply = [](QString stockCode, AvailableItem item) {
      async::spawn(IPOWindow::showApply(std::move(stockCode), std::move(item)));
    };
  }
  if (!_hooks.showRecodeDetail) {
    _hooks.showRecodeDetail = [](QString orderNumber, QString stockCode, QString stockName) {
      async::spawn(IPOWindow::showRecodeDetail(std::move(orderNumber), std::move(stockCode), std::move(stockName)));
    };
  }
  build();
  _viewModel->listen(this, [this] { scheduleSync(); });
  sync();
  frame::afterFirstFrame(this, [self = QPointer<IpoDetailPage>(this)] {
    if (self) self->_viewModel->initState(self->_assetId, self->_initialItem);
  });
}

IpoDetailPage::~IpoDetailPage() { _viewModel->dispose(); }

void IpoDetailPage::build() {
  const l10n::L10n t = l10n::L10n::of(this);
  const theme::IpoDetailStyle s;
  _tabs = {t.ipo_detail_subscription(), t.ipo_detail_finance()};
  _panes = {Pane::subscription, Pane::finance};
  if (!_embedded) {
    _tabs << t.ipo_detail_notice() << t.ipo_detail_news();
    _panes.push_back(Pane::notice);
    _panes.push_back(Pane::news);
  }
  _tabs << t.ipo_detail_briefing();
  _panes.push_back(Pane::briefing);

  _captureController = new ui::CaptureController(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  _scroll = new ui::SliverScrollView;
  _scroll->setObjectName(QStringLiteral("ipo_detail_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page paints the ground under a short pane.
  _scroll->viewport()->setAutoFillBackground(false);

  // 1. The header.
  _header = new IpoDetailHeader(_assetId, _name, [self = QPointer<IpoDetailPage>(this)]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<bool> loading = self->_viewModel->loadData();
    co_await std::move(loading);
  });
  _scroll->addSection(new ui::SliverBox(
      new ui::CaptureDetector(_header, {.controller = _captureController, .index = kHeaderCaptureIndex})));

  // 2. The tab bar, pinned.
  _tabController = new ui::TabController(int(_tabs.size()), 0, this, this);
  connect(_tabController, &ui::TabController::changed, this, [this] { selectTab(_tabController->index()); });
  _tabBar = new ui::CustomTabBar({.tabs = _tabs,
                                  .tabController = _tabController,
                                  .isScrollable = true,
                                  .fontSize = s.tabTextSize,
                                  .horizontalPadding = s.horizontalPadding,
                                  .indicatorWidth = s.tabIndicatorWidth,
                                  .selectedWeight = QFont::Medium});
  _tabBar->setObjectName(QStringLiteral("ipo_detail_tab_bar"));
  _scroll->addSection(new ui::SliverFixedHeightDelegate(
      s.tabBarHeight, new ui::CaptureDetector(_tabBar, {.controller = _captureController, .index = kTabBarCaptureIndex})));

  // 3. The panes, all built now; only the selected one shows.
  _paneGroup = new ui::SliverGroup;
  for (Pane pane : _panes) {
    switch (pane) {
      case Pane::subscription: {
        _profile = new CompanyProfile(nullptr, _hooks.profile);
        _paneObjects.emplace_back(_profile);
        _paneGroup->addSection(new ui::SliverBox(
            new ui::CaptureDetector(_profile, {.controller = _captureController, .index = kProfileCaptureIndex})));
        break;
      }
      case Pane::finance: {
        auto* finance = new finance::Finance(_assetId);
        _paneObjects.emplace_back(finance);
        _paneGroup->addSection(new ui::SliverBox(finance));
        break;
      }
      case Pane::notice: {
        auto* list = new news_info::NoticeList(_assetId, {.captureController = _captureController});
        _paneObjects.emplace_back(list);
        _paneGroup->addSection(list->frame());
        break;
      }
      case Pane::news: {
        auto* list = new news_info::NewsList(_assetId, {.captureController = _captureController});
        _paneObjects.emplace_back(list);
        _paneGroup->addSection(list->frame());
        break;
      }
      case Pane::briefing: {
        auto* profiles = new profiles::Profiles(_assetId, core::AssetTargetType::stock);
        _paneObjects.emplace_back(profiles);
        _paneGroup->addSection(new ui::SliverBox(profiles));
        break;
      }
    }
  }
  _scroll->addSection(_paneGroup);
  selectTab(0);
  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadMoreAtEnd(); });
  connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { loadMoreAtEnd(); });
  // A page that leaves the end in view (rows shorter than the view) asks for
  // the next one once it is laid out.
  _pageLanded = quotes::QuoteUtils::instance().eventBus().on<quotes::AssetDetailLoadMoreEnd>(
      [self = QPointer<IpoDetailPage>(this)](const quotes::AssetDetailLoadMoreEnd&) {
        if (self) QTimer::singleShot(0, self.data(), [self] { if (self) self->loadMoreAtEnd(); });
      });

  outer->addWidget(new ui::CaptureControllerProvider(_captureController, _scroll), 1);
  _bottom = new BottomSubscriptionBtn([this] { onSubscribe(); }, [this] { onToggleFollow(); }, this);
  outer->addWidget(_bottom);
}

void IpoDetailPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::IpoDetailStyle::build(theme::AppTheme::of(this).color()).background);
}

void IpoDetailPage::selectTab(int index) {
  if (index < 0 || index >= int(_panes.size())) return;
  _tabIndex = index;
  for (int i = 0; i < _paneGroup->count(); ++i) _paneGroup->setShown(i, i == index);
  QTimer::singleShot(0, this, [this] { loadMoreAtEnd(); });
}

void IpoDetailPage::loadMoreAtEnd() {
  constexpr int kReach = 120;  // px above the end that count as the end
  if (_loadingMore || _tabIndex < 0 || _tabIndex >= int(_panes.size())) return;
  const QScrollBar* bar = _scroll->verticalScrollBar();
  if (bar->value() < bar->maximum() - kReach) return;
  QObject* shown = pane(_panes[std::size_t(_tabIndex)]);
  QPointer<IpoDetailPage> self(this);
  const auto more = [&](auto* list) {
    if (!list || list->status() == news_info::PagingStatus::noMore || !list->page()) return;
    _loadingMore = true;
    async::spawn([](QPointer<IpoDetailPage> page, QPointer<QObject> owner, auto* l) -> QCoro::Task<void> {
      if (owner) co_await l->fetchData(false);
      if (!page) co_return;
      page->_loadingMore = false;
      QTimer::singleShot(0, page.data(), [page] { if (page) page->loadMoreAtEnd(); });
    }(self, QPointer<QObject>(list), list));
  };
  if (_panes[std::size_t(_tabIndex)] == Pane::notice) more(dynamic_cast<news_info::NoticeList*>(shown));
  if (_panes[std::size_t(_tabIndex)] == Pane::news) more(dynamic_cast<news_info::NewsList*>(shown));
}

QObject* IpoDetailPage::pane(Pane pane) const {
  for (std::size_t i = 0; i < _panes.size(); ++i) {
    if (_panes[i] == pane) return _paneObjects[i].data();
  }
  return nullptr;
}

bool IpoDetailPage::isPaneShown(Pane pane) const {
  for (std::size_t i = 0; i < _panes.size(); ++i) {
    if (_panes[i] == pane) return _paneGroup->isShown(int(i));
  }
  return false;
}

StepWidget* IpoDetailPage::steps() const { return _header->steps(); }

BottomSubscriptionBtn::Values IpoDetailPage::barValues(const std::optional<AvailableItem>& item) {
  if (!item) return {};
  return {.hasAvailableItem = true,
          .ipoStatus = StepWidget::status(item),
          .isEffect = item->isEffect == QLatin1String("1"),
          .hasOrder = !item->orderNumber.isEmpty()};
}

void IpoDetailPage::scheduleSync() {
  // Answers that arrive together cost one pass.
  if (_syncScheduled) return;
  _syncScheduled = true;
  QTimer::singleShot(0, this, [this] {
    _syncScheduled = false;
    sync();
  });
}

void IpoDetailPage::sync() {
  const IPODetailStore& store = _viewModel->store();
  _header->setDetails(store.offeringDetails.value());
  _header->setItem(store.availableItem.value());
  _profile->setData(store.companyProfile.value(), store.offeringDetails.value());
  _profile->setNoticeUrl(store.noticeUrl.value());
  // The bar follows the item and the trade login (the view model notifies on both).
  _bottom->setValues(barValues(store.availableItem.value()));
  _bottom->setFollowed(store.isFollow.value());
}

void IpoDetailPage::onSubscribe() {
  if (!BottomSubscriptionBtn::isLogin()) {
    if (!_signingIn) async::spawn(signInThenReload());
    return;
  }
  const std::optional<AvailableItem>& item = _viewModel->store().availableItem.value();
  if (!item) return;
  // The choice follows isEffect alone; the label follows the order and the status.
  if (item->isEffect == QLatin1String("1")) {
    if (_hooks.showApply) _hooks.showApply(item->stockCode, *item);
  } else if (_hooks.showRecodeDetail) {
    _hooks.showRecodeDetail(item->orderNumber, item->stockCode, item->stockName);
  }
}

QCoro::Task<void> IpoDetailPage::signInThenReload() {
  _signingIn = true;
  const QPointer<IpoDetailPage> self(this);
  const QPointer<IPODetailViewModel> vm(_viewModel.get());
  try {
    // The detail is reloaded for the signed-in account; the subscription
    // itself waits for the next tap.
    QCoro::Task<std::optional<bool>> asked = providers::AccountManager::shared().interceptForCheckAccountStatus(
        this,
        [vm](QWidget*) -> QCoro::Task<bool> {
          ui::QORVLoading::show();
          bool loaded = false;
          if (vm) {
            QCoro::Task<bool> loading = vm->loadData();
            loaded = co_await std::move(loading);
          }
          ui::QORVLoading::dismiss();
          co_return loaded;
        },
        {});
    co_await std::move(asked);
  } catch (const std::exception& e) {
    ui::QORVLoading::dismiss();
    app_core::QORVLog::warning(QStringLiteral("ipo detail: the trade login failed: ") + QString::fromUtf8(e.what()));
  }
  if (self) self->_signingIn = false;
}

void IpoDetailPage::onToggleFollow() { async::spawn(_viewModel->changeFollow(this)); }

}  // namespace qorvi::module::ipo
