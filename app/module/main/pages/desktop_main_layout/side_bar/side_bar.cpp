#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"

#include "app/config/statistic/main_event.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar_layout.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "hot_keys/hot_key_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

const std::vector<_BarItem>& sideBarItems() {
  using L = l10n::L10n;
  static const std::vector<_BarItem> items = {
      {QStringLiteral("assets/images/zichan.svg"), [](const L& l) { return l.sideBar_assets(); },
       QStringLiteral("asset"), QStringLiteral("toAssetTab")},
      {QStringLiteral("assets/images/zixuan.svg"), [](const L& l) { return l.bottomNavbar_home(); },
       QStringLiteral("home"), QStringLiteral("toWatchlistTab")},
      {QStringLiteral("assets/images/hangqing.svg"), [](const L& l) { return l.bottomNavbar_market(); },
       QStringLiteral("market"), QStringLiteral("toMarketTab")},
      {QStringLiteral("assets/images/jiaoyi.svg"), [](const L& l) { return l.bottomNavbar_trade(); },
       QStringLiteral("trade"), QStringLiteral("toTradeTab")},
      {QStringLiteral("assets/images/licai.svg"), [](const L& l) { return l.bottomNavbar_financing(); },
       QStringLiteral("financing"), QStringLiteral("toFinancingTab")},
      {QStringLiteral("assets/images/zixun.svg"), [](const L& l) { return l.newsTab_mainTitle(); },
       QStringLiteral("info"), QStringLiteral("toInfoTab")},
      {QStringLiteral("assets/images/gongneng.svg"), [](const L& l) { return l.sideBar_function(); },
       QStringLiteral("function"), QStringLiteral("toFunctionTab")},
      {QStringLiteral("assets/images/custom.svg"), [](const L& l) { return l.sideBar_custom(); },
       QStringLiteral("custom"), QStringLiteral("toPanelTab")},
  };
  return items;
}

// --- SideBarContainer

namespace {

std::vector<SideBarContainer::BarKeyHook>& barKeyHooks() {
  static std::vector<SideBarContainer::BarKeyHook> hooks;
  return hooks;
}

}  // namespace

void SideBarContainer::addBarKeyHook(BarKeyHook hook) { barKeyHooks().push_back(std::move(hook)); }

void SideBarContainer::resetBarKeyHooksForTesting() { barKeyHooks().clear(); }

SideBarContainer::SideBarContainer(main_layout::MainLayoutNavigator& navigator, QWidget* logo,
                                   std::vector<QWidget*> bottomEntries, QWidget* parent)
    : QWidget(parent), _navigator(navigator) {
  setObjectName(QStringLiteral("SideBar"));
  _tabs = new SideBarTabs(navigator, [this](const QString& key) { onTap(key); });

  // Placed by hand in resizeEvent: the bar's height decides the layout,
  // never the other way round.
  _logoBlock = new QWidget(this);
  _logoBlock->setObjectName(QStringLiteral("sideBarLogo"));
  auto* logoLayout = new QVBoxLayout(_logoBlock);
  logoLayout->setContentsMargins(0, 0, 0, 0);
  if (logo) logoLayout->addWidget(logo, 0, Qt::AlignCenter);
  _tabs->setParent(this);

  _bottom = new QWidget(this);
  _bottom->setObjectName(QStringLiteral("sideBarBottomGroup"));
  auto* bottomLayout = new QVBoxLayout(_bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->setSpacing(0);
  // The entries spread over the group's height, the first at its top.
  bottomLayout->addSpacing(1);
  for (std::size_t i = 0; i < bottomEntries.size(); ++i) {
    if (i > 0) bottomLayout->addStretch(1);
    bottomLayout->addWidget(bottomEntries[i], 0, Qt::AlignHCenter);
  }
  bottomLayout->addSpacing(1);

  // Each tab answers its own hot key; the bar answers the cyclic two.
  for (const _BarItem& item : sideBarItems()) {
    const QString key = item.barKey;
    auto* listener = new hot_keys::HotKeyWidget({item.hotKeyType}, [this, key](const hot_keys::HotKey&) { onTap(key); });
    listener->setParent(this);
    listener->hide();
  }
  auto* cyclic = new hot_keys::HotKeyWidget({QStringLiteral("toNextTab"), QStringLiteral("toPreTab")},
                                            [this](const hot_keys::HotKey& key) { onBarHotKey(key.id()); });
  cyclic->setParent(this);
  cyclic->hide();

  // The navigator publishes changes only: the active key again runs nothing.
  _keySubscription = navigator.barKeySubject().stream().listen([](const QString& key) {
    for (const BarKeyHook& hook : barKeyHooks()) hook(key);
  });
}

void SideBarContainer::onTap(const QString& barKey) {
  if (barKey == _navigator.activeBarKey()) return;
  _navigator.setActiveBarKey(barKey);
  (void)config::statistic::MainEvent::clickSideBarTab(barKey).report();
}

void SideBarContainer::onBarHotKey(const QString& id) {
  QString next;
  if (id == QLatin1String("toNextTab")) {
    next = _navigator.nextBarKey();
  } else if (id == QLatin1String("toPreTab")) {
    next = _navigator.preBarKey();
  } else {
    return;
  }
  _navigator.setActiveBarKey(next);
  (void)config::statistic::MainEvent::clickSideBarTab(next).report();
}

void SideBarContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const SideBarMetrics& m = sideBarMetrics();
  const SideBarLayout layout = sideBarLayout(height(), int(sideBarItems().size()));
  _logoBlock->setGeometry(0, 0, width(), m.logoBlock);
  _tabs->setGeometry(0, m.logoBlock, width(), layout.tabColumn);
  _tabs->setShowLabels(layout.showLabels);
  _bottom->setGeometry(0, height() - m.bottomGroup, width(), m.bottomGroup);
}

// --- SideBarTabs

SideBarTabs::SideBarTabs(main_layout::MainLayoutNavigator& navigator, std::function<void(const QString&)> onTap,
                         QWidget* parent)
    : QWidget(parent), _navigator(navigator), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("sideBarTabs"));
  setMouseTracking(true);
  navigator.listen(this, [this] { update(); });
  // The labels follow a language change at once.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

void SideBarTabs::setShowLabels(bool show) {
  if (show == _showLabels) return;
  _showLabels = show;
  update();
}

QRect SideBarTabs::tabRect(int index) const {
  const SideBarMetrics& m = sideBarMetrics();
  const int n = int(sideBarItems().size());
  const int itemHeight = _showLabels ? m.labelledTab : m.tab;
  // Equal gaps between the tabs, the first at the top, the last at the bottom.
  const qreal gap = n > 1 ? qreal(height() - n * itemHeight) / (n - 1) : 0;
  const int top = qRound(index * (itemHeight + gap));
  return {(width() - m.labelledTab) / 2, top, m.labelledTab, itemHeight};
}

int SideBarTabs::tabAt(QPoint point) const {
  for (int i = 0; i < int(sideBarItems().size()); ++i) {
    if (tabRect(i).contains(point)) return i;
  }
  return -1;
}

void SideBarTabs::paintEvent(QPaintEvent*) {
  const theme::SideBarTabStyle& s = theme::AppTheme::of(this).styles().sideBarTab;
  const SideBarMetrics& m = sideBarMetrics();
  const l10n::L10n l10n = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(s.labelPixelSize);
  p.setFont(font);
  const auto& items = sideBarItems();
  for (int i = 0; i < int(items.size()); ++i) {
    const QRect box = tabRect(i);
    const bool active = items[std::size_t(i)].barKey == _navigator.activeBarKey();
    const QColor icon = active ? s.activeFg : i == _hovered ? s.hoverFg : s.idleFg;
    const QRectF iconBox((width() - m.tab) / 2.0, box.top(), m.tab, m.tab - (_showLabels ? s.iconBottomMargin : 0));
    const qreal side = std::min(iconBox.width(), iconBox.height());
    theme::paintTintedSvg(p, QRectF(iconBox.center().x() - side / 2, iconBox.top(), side, side),
                          items[std::size_t(i)].iconAsset, icon);
    if (!_showLabels) continue;
    p.setPen(active ? s.activeFg : s.idleFg);
    p.drawText(QRectF(box.left(), box.top() + m.tab, box.width(), box.height() - m.tab), Qt::AlignCenter,
               items[std::size_t(i)].labelBuilder(l10n));
  }
}

void SideBarTabs::mouseMoveEvent(QMouseEvent* event) {
  const int at = tabAt(event->position().toPoint());
  setCursor(at >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (at != _hovered) {
    _hovered = at;
    update();
  }
}

void SideBarTabs::leaveEvent(QEvent*) {
  _hovered = -1;
  update();
}

void SideBarTabs::mouseReleaseEvent(QMouseEvent* event) {
  const int at = tabAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || at < 0) return;
  _onTap(sideBarItems()[std::size_t(at)].barKey);
}

}  // namespace qorvi::module::main
