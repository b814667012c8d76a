#include "app/module/quotes/pages/kline_detail/asset_switcher.h"

#include "app/module/env_types/environment_data.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/user_account/utils.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "app/widgets/table/table_elements.h"
#include "app/widgets/text/stock_tag.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_detail_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QApplication>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

const QString kHeaderText = QStringLiteral("选择股票");
const QString kBadgePath = QStringLiteral(":/assets/images/yijiazixuan.svg");

theme::AssetSwitcherStyle switcherStyleOf(const QWidget* w) { return theme::KLineDetailStyles::of(w).switcher; }

QFont switcherFont(const QWidget* w, qreal size, int weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(std::max(1, static_cast<int>(std::floor(size))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// The page's own scroll area: always scrollable, no frame.
class SwitcherScroll final : public QScrollArea {
public:
  explicit SwitcherScroll(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
};

}  // namespace

AssetSwitcherList::AssetSwitcherList(QStringList assetList, QString current,
                                     std::optional<env_types::AssetDetailScene> scene, QWidget* parent)
    : QWidget(parent), _assetList(std::move(assetList)), _current(std::move(current)), _scene(scene) {
  setObjectName(QStringLiteral("asset_switcher_list"));
  setCursor(Qt::PointingHandCursor);
  _datas = quote::CacheManager::shared().getQuoteModels(_assetList);
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
  // The badge follows the watchlist while the drawer is open.
  if (table::WatchlistMembership* membership = table::watchlistMembership()) {
    connect(membership, &table::WatchlistMembership::changed, this, [this] { update(); });
  }
  async::spawn(loadData());
}

QCoro::Task<void> AssetSwitcherList::loadData() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteModels> fetch = quote::QuoteFetchHandler::getStockQuoteRts(_assetList);
  quote::QuoteModels models = co_await std::move(fetch);
  if (!alive) co_return;
  if (!models.empty()) {
    _datas = std::move(models);
    updateGeometry();
    update();
  }
}

QRectF AssetSwitcherList::tileRect(int index) const {
  const theme::AssetSwitcherStyle st = switcherStyleOf(this);
  return {0, st.headerHeight + index * st.tileHeight, static_cast<qreal>(width()), st.tileHeight};
}

QSize AssetSwitcherList::sizeHint() const {
  const theme::AssetSwitcherStyle st = switcherStyleOf(this);
  return {static_cast<int>(st.width),
          static_cast<int>(std::ceil(st.headerHeight + st.tileHeight * static_cast<qreal>(_datas.size())))};
}

bool AssetSwitcherList::showsBadge(int index) const {
  if (index < 0 || index >= static_cast<int>(_datas.size())) return false;
  if (_scene == env_types::AssetDetailScene::watchList) return false;
  const table::WatchlistMembership* membership = table::watchlistMembership();
  return membership != nullptr && membership->contains(_datas[static_cast<std::size_t>(index)]->symbol);
}

bool AssetSwitcherList::tap(int index) {
  if (index < 0 || index >= static_cast<int>(_datas.size())) return false;
  const quote::QuoteModel& m = *_datas[static_cast<std::size_t>(index)];
  const quote::MarketType market = quote::QuoteModelCValue::market(m);
  const quote::AssetTargetType type = quote::QuoteModelCValue::stockType(m);
  if (market == quote::MarketType::unknown || type == quote::AssetTargetType::unknown) return false;
  // The drawer closes first; the page is replaced on the next turn, once
  // nothing of the drawer or of the old page is on the stack any more.
  Q_EMIT chosen();
  QTimer::singleShot(0, qApp, [symbol = m.symbol, type] {
    QuoteUtils::instance().eventBus().fire(AssetDetailSwitchAsset(symbol, type));
  });
  return true;
}

void AssetSwitcherList::paintEvent(QPaintEvent*) {
  const theme::AssetSwitcherStyle st = switcherStyleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), st.background);
  const QRectF header(st.padding, 0, width() - 2 * st.padding, st.headerHeight);
  p.setFont(switcherFont(this, st.headerPixelSize));
  p.setPen(st.headerFg);
  p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, kHeaderText);
  p.fillRect(QRectF(0, st.headerHeight - st.borderWidth, width(), st.borderWidth), st.divider);

  const QFontMetricsF codeMetrics(switcherFont(this, st.codePixelSize, st.codeWeight));
  for (int i = 0; i < static_cast<int>(_datas.size()); ++i) {
    const quote::QuoteModel& m = *_datas[static_cast<std::size_t>(i)];
    const QRectF tile = tileRect(i);
    const bool current = m.symbol.compare(_current, Qt::CaseInsensitive) == 0;
    if (current) p.fillRect(tile, st.currentBackground);
    const QRectF inner = tile.adjusted(st.padding, 0, -st.padding, 0);
    // Name: 14 points, shrinking to 10 to stay on one line, then elided.
    const QString name = QuoteModelExt::getDisplayName(m, this, false);
    QFont nameFont = switcherFont(this, st.namePixelSize, current ? st.nameWeight : QFont::Normal);
    for (int size = st.namePixelSize; size >= st.nameMinPixelSize; --size) {
      nameFont = switcherFont(this, size, current ? st.nameWeight : QFont::Normal);
      if (QFontMetricsF(nameFont).horizontalAdvance(name) <= inner.width()) break;
    }
    const QFontMetricsF nameMetrics(nameFont);
    const qreal block = nameMetrics.height() + st.lineGap + codeMetrics.height();
    const qreal top = tile.top() + (tile.height() - block) / 2;
    p.setFont(nameFont);
    p.setPen(current ? st.currentFg : st.nameFg);
    p.drawText(QRectF(inner.left(), top, inner.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameMetrics.elidedText(name, Qt::ElideRight, inner.width()));
    // Market tag, code and the watchlist mark.
    qreal x = inner.left();
    const qreal lineTop = top + nameMetrics.height() + st.lineGap;
    const ui::StockTagLook look = ui::stockTagLook(quote::QuoteModelCValue::market(m));
    if (!look.text.isEmpty()) {
      const QFont tagFont = switcherFont(this, 8, QFont::Medium);
      const qreal w = QFontMetricsF(tagFont).horizontalAdvance(look.text) + 4;
      const QRectF tag(x, lineTop + (codeMetrics.height() - 11) / 2, w, 11);
      p.setPen(Qt::NoPen);
      p.setBrush(look.background);
      p.drawRoundedRect(tag, 1, 1);
      p.setFont(tagFont);
      p.setPen(theme::AppTheme::of(this).color().contentBackground);
      p.drawText(tag, Qt::AlignCenter, look.text);
      x = tag.right() + st.tagGap;
    }
    const QString code = quote::QuoteModelCValue::assetCode(m);
    p.setFont(switcherFont(this, st.codePixelSize, st.codeWeight));
    p.setPen(st.codeFg);
    const qreal codeWidth = codeMetrics.horizontalAdvance(code);
    p.drawText(QRectF(x, lineTop, codeWidth + 1, codeMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, code);
    x += codeWidth + st.badgeGap;
    if (showsBadge(i)) {
      QSvgRenderer badge(kBadgePath);
      const QSizeF natural = badge.defaultSize();
      const qreal w = natural.height() > 0 ? st.badgeHeight * natural.width() / natural.height() : st.badgeHeight;
      badge.render(&p, QRectF(x, lineTop + (codeMetrics.height() - st.badgeHeight) / 2, w, st.badgeHeight));
    }
    p.fillRect(QRectF(tile.left(), tile.bottom() - st.borderWidth, tile.width(), st.borderWidth), st.divider);
  }
}

void AssetSwitcherList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < static_cast<int>(_datas.size()); ++i) {
    if (tileRect(i).contains(event->position())) {
      (void)tap(i);
      return;
    }
  }
}

QWidget* AssetSwitcher::build(const QWidget* context, const QString& assetId, QWidget* parent) {
  return buildContent(env_types::assetList(context).value_or(QStringList()),
                      env_types::assetDetailScene<env_types::AssetDetailScene>(context), assetId, parent);
}

QWidget* AssetSwitcher::buildContent(const QStringList& list, std::optional<env_types::AssetDetailScene> scene,
                                     const QString& assetId, QWidget* parent) {
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("asset_switcher"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  if (list.isEmpty()) return content;
  auto* scroll = new SwitcherScroll(content);
  scroll->setWidget(new AssetSwitcherList(list, assetId, scene));
  layout->addWidget(scroll);
  return content;
}

QCoro::Task<void> AssetSwitcher::show(QWidget* context, QString assetId) {
  const int width = static_cast<int>(theme::KLineDetailStyles::of(context).switcher.width);
  // Read now: the drawer lives on the root navigator, away from the page.
  const QStringList list = env_types::assetList(context).value_or(QStringList());
  const auto scene = env_types::assetDetailScene<env_types::AssetDetailScene>(context);
  // Named, as the task: GCC 12 destroys the temporaries of an awaited call
  // twice, and this builder owns the list and the symbol.
  ui::DialogBuilder drawer = [list, scene, assetId, width](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    QWidget* child = buildContent(list, scene, assetId);
    if (auto* rows = child->findChild<AssetSwitcherList*>()) {
      QObject::connect(rows, &AssetSwitcherList::chosen, rows, [dialog] {
        QTimer::singleShot(0, qApp, [dialog] { (void)dialog.pop(); });
      });
    }
    ui::QORVDrawer::Options o;
    o.alignment = Qt::AlignLeft | Qt::AlignTop;
    o.showClose = false;
    o.padding = QMargins(0, 0, 0, 0);
    o.width = width;
    return new ui::QORVDrawer(child, o, parent);
  };
  QCoro::Task<QVariant> closed = showDialogSlideFromRotate(context, std::move(drawer), false);
  (void)co_await std::move(closed);
}

}  // namespace qorvi::module::quotes
