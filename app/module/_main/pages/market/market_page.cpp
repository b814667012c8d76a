#include "app/module/_main/pages/market/market_page.h"

#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/utils/market/market_model.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/trade/widgets/message_icon.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/theme/themed_image.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_page_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main2::market {

namespace {

constexpr char32_t kSearchGlyph = 0xE626;
constexpr char32_t kThemeGlyph = 0xE6CF;

const theme::MarketPageStyle& pageStyle() {
  static const theme::MarketPageStyle s;
  return s;
}

void pushRoute(const QString& path) {
  if (controller::AppController* app = controller::AppController::instance()) async::spawn(app->push(path));
}

class LogoButton final : public QWidget {
public:
  explicit LogoButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("marketPageLogo"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ui::Logo(theme::AppTheme::of(parent).color().primary, pageStyle().logoSize, false, this));
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) MarketPage::onLogoTap();
  }
};

}  // namespace

MarketPage::MarketPage(QWidget* parent)
    : QWidget(parent),
      _observers(std::make_shared<module::market::ObserverCollection>()),
      _marketModel(std::make_shared<module::market::MarketModel>()) {
  setObjectName(QStringLiteral("marketPage"));
  state::ProviderScope::of(this).provide(_observers).provide(_marketModel);
  const theme::MarketPageStyle& s = pageStyle();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _appBar = new QWidget(this);
  _appBar->setObjectName(QStringLiteral("marketPageBar"));
  _appBar->setFixedHeight(s.appBarHeight);
  auto* row = new QHBoxLayout(_appBar);
  row->setContentsMargins(s.leadingGap, 0, s.trailingGap, 0);
  row->setSpacing(0);
  _logo = new LogoButton(_appBar);
  row->addWidget(_logo);
  row->addSpacing(s.titleSpacing);
  _titles = new MarketPageTitles(*this);
  row->addWidget(_titles);
  row->addStretch(1);
  const auto icon = [&](char32_t glyph, const QString& route, const char* name) {
    auto* b = new ui::BadgeIcon({.icon = glyph,
                                 .count = 0,
                                 .onTap = [route] { pushRoute(route); },
                                 .size = s.actionIconPx,
                                 .margin = QMargins(0, 0, s.actionGap, 0)},
                                _appBar);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
  };
  _search = icon(kSearchGlyph, kSearchRoute, "marketPageSearch");
  _theme = icon(kThemeGlyph, kThemeRoute, "marketPageTheme");
  row->addWidget(new trade::MessageIcon(_appBar));
  column->addWidget(_appBar);

  _tabController = new ui::TabController(2, 0, this, this);
  _pageView = new ui::TabBarView(
      _tabController, [this](int index, QWidget* pageParent) { return buildPage(index, pageParent); }, this);
  _pageView->setSwipeEnabled(false);
  column->addWidget(_pageView, 1);
  theme::AppTheme::repaintOnChange(this);
}

MarketPage::~MarketPage() = default;

QWidget* MarketPage::buildPage(int index, QWidget* parent) {
  if (index == 0) return new TabBarViewMarket(parent);
  if (QWidget* news = TabLayoutPages::shared().build(TabLayoutPages::kNewsHome, parent)) return news;
  return new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon, parent);
}

void MarketPage::onTitleTap(int index) {
  if (!_tabController || _tabController->indexIsChanging()) return;
  if (index < 0 || index >= _tabController->length()) return;
  _tabController->animateTo(index);
  _selectedIndex = index;
  _titles->update();
}

void MarketPage::onLogoTap() {
  if (providers::UserManager::shared().user()) pushRoute(kUserInfoRoute);
}

void MarketPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(QRect(0, 0, width(), pageStyle().appBarHeight),
                          theme::AppTheme::of(this).color().background);
}

MarketPageTitles::MarketPageTitles(MarketPage& page) : QWidget(page.appBar()), _page(page) {
  setObjectName(QStringLiteral("marketPageTitles"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] {
    updateGeometry();
    update();
  });
}

QString MarketPageTitles::title(int index) const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return index == 0 ? texts.marketTab_mainTitle() : texts.newsTab_mainTitle();
}

QFont MarketPageTitles::titleFont(bool selected) const {
  QFont f = font();
  f.setPixelSize(int(std::lround(pageStyle().titlePx)));
  f.setWeight(selected ? QFont::DemiBold : QFont::Normal);
  return f;
}

QRectF MarketPageTitles::titleRect(int index) const {
  const theme::MarketPageStyle& s = pageStyle();
  const qreal lineH = s.titlePx * s.titleLineHeight;
  qreal x = 0;
  for (int i = 0; i < 2; ++i) {
    // Measured semi-bold so a title does not move when it is selected.
    const qreal w = QFontMetricsF(titleFont(true)).horizontalAdvance(title(i));
    if (i == index) return {x, (height() - lineH) / 2, w, lineH};
    x += w + s.titleGap;
  }
  return {};
}

int MarketPageTitles::titleAt(QPointF pos) const {
  for (int i = 0; i < 2; ++i) {
    const QRectF r = titleRect(i);
    if (pos.x() >= r.left() && pos.x() <= r.right()) return i;
  }
  return -1;
}

QSize MarketPageTitles::sizeHint() const {
  const QRectF last = titleRect(1);
  return {int(std::ceil(last.right())), int(std::ceil(pageStyle().titlePx * pageStyle().titleLineHeight))};
}

void MarketPageTitles::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int i = 0; i < 2; ++i) {
    const bool selected = i == _page.selectedIndex();
    p.setFont(titleFont(selected));
    p.setPen(selected ? palette.primaryText : palette.secondaryText);
    p.drawText(titleRect(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title(i));
  }
}

void MarketPageTitles::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = titleAt(event->position());
  if (index >= 0) _page.onTitleTap(index);
}

void MarketPageTitles::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) updateGeometry();
  QWidget::changeEvent(event);
}

}  // namespace qorvi::module::main2::market
