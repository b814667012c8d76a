#include "app/module/utils/watchlist/lists/watchlist_recommends.h"

#include "app/widgets/accessibility/painted_parts.h"

#include "app/config/statistic/click_events.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/status/skeleton.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/watchlist_marks_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>

namespace qorvi::module::watchlist {

namespace {

constexpr qreal kSide = 10;
constexpr qreal kColumnGap = 10;
constexpr qreal kRefreshTop = 0;
constexpr qreal kRefreshHeight = 20;
constexpr qreal kRefreshRight = 12;
constexpr qreal kTitleGap = 14;
constexpr qreal kTitleHeight = 16;
constexpr qreal kItemsTop = 24;
constexpr qreal kItemsBottom = 20;
constexpr qreal kItemGap = 8;
constexpr qreal kButtonWidth = 112;
constexpr qreal kButtonHeight = 32;
constexpr char32_t kRefreshGlyph = 0xE6E6;
constexpr char32_t kTickedGlyph = 0xE678;
constexpr char32_t kUntickedGlyph = 0xE61F;

Recommend rec(const char* id, const char* name) { return Recommend{QString::fromUtf8(id), QString::fromUtf8(name)}; }

QFont px(int size, int weight = 400) {
  QFont f;
  f.setPixelSize(size);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

const std::vector<Recommend>& WatchlistRecommends::builtIns() {
  static const std::vector<Recommend> list{
      rec("00700.hk", "腾讯"),     rec("03690.hk", "美团"),     rec("09988.hk", "阿里巴巴"),
      rec("00981.hk", "中芯国际"), rec("02318.hk", "平安"),     rec("01810.hk", "小米"),
      rec("00388.hk", "港交所"),   rec("09626.hk", "哔哩哔哩"), rec("01211.hk", "比亚迪"),
      rec("02382.hk", "舜宇光学科技"), rec("01024.hk", "快手"), rec("09633.hk", "农夫山泉")};
  return list;
}

WatchlistRecommends::WatchlistRecommends(AddAction add, int topOffset, QWidget* parent, Shuffle shuffle)
    : QWidget(parent), _add(std::move(add)), _topOffset(topOffset), _shuffle(std::move(shuffle)) {
  setObjectName(QStringLiteral("watchlist_recommends"));
  ui::setPaintedParts(this, [this] {
    return QList<ui::PaintedPart>{{QStringLiteral("btn_fast_add_self"), _loading ? QRect() : buttonRect().toRect()}};
  });
  if (!_shuffle) {
    _shuffle = [](std::vector<Recommend>& list) {
      std::shuffle(list.begin(), list.end(), *QRandomGenerator::global());
    };
  }
  _skeleton = new ui::Skeleton(3, false, kSkeletonWidth, this);
  _skeleton->move(0, _topOffset);
  async::spawn(loadData(true));
}

bool WatchlistRecommends::isTicked(const Recommend& r) const {
  return std::find(_ticked.begin(), _ticked.end(), r) != _ticked.end();
}

QCoro::Task<void> WatchlistRecommends::loadData(bool loading) {
  const async::Alive alive = async::guard(this);
  if (!loading) {
    _reloading = true;
    update();
  }
  std::vector<Recommend> list = builtIns();
  QCoro::Task<WatchlistResult<std::vector<Recommend>>> fetch = WatchlistService::fetchRecommends();
  auto answer = co_await std::move(fetch);
  if (!alive) co_return;
  if (answer.isSuccess() && !answer.success().empty()) list = answer.success();
  _shuffle(list);
  if (list.size() > static_cast<std::size_t>(kMaxShown)) list.resize(kMaxShown);
  QStringList ids;
  for (const Recommend& r : list) {
    if (r.assetId && !r.assetId->isEmpty()) ids.append(r.assetId->toLower());
  }
  QCoro::Task<quote::QuoteModels> quotes = quote::QuoteFetchHandler::getStockQuoteRts(ids);
  co_await std::move(quotes);
  if (!alive) co_return;
  _loading = false;
  _reloading = false;
  _shown = list;
  _ticked = list;
  if (_skeleton) {
    _skeleton->deleteLater();
    _skeleton = nullptr;
  }
  updateGeometry();
  update();
}

void WatchlistRecommends::toggle(int index) {
  if (index < 0 || index >= static_cast<int>(_shown.size())) return;
  const Recommend& r = _shown[static_cast<std::size_t>(index)];
  const auto it = std::find(_ticked.begin(), _ticked.end(), r);
  if (it != _ticked.end()) {
    _ticked.erase(it);
  } else {
    _ticked.push_back(r);
  }
  update();
}

void WatchlistRecommends::add() {
  if (_add) async::spawn(_add(_ticked));
}

QRectF WatchlistRecommends::refreshRect() const {
  const QString text = l10n::L10n{}.selfTab_recommendRefresh();
  const qreal w = 12 + 3 + QFontMetricsF(px(12)).horizontalAdvance(text);
  return {width() - kRefreshRight - w, _topOffset + kRefreshTop, w, kRefreshHeight};
}

QRectF WatchlistRecommends::itemRect(int index) const {
  const int c = static_cast<int>(std::min<std::size_t>(_shown.size(), kMaxShown));
  if (index < 0 || index >= c) return {};
  const int left = c / 2;
  const bool inLeft = index < left;
  const int position = inLeft ? index : index - left;
  const qreal columnW = (width() - 2 * kSide - kColumnGap) / 2;
  const qreal x = kSide + (inLeft ? 0 : columnW + kColumnGap);
  const qreal top = _topOffset + kRefreshHeight + kTitleGap + kTitleHeight + kItemsTop;
  return {x, top + position * (kItemHeight + kItemGap), columnW, kItemHeight};
}

QRectF WatchlistRecommends::tickRect(int index) const {
  const QRectF item = itemRect(index);
  if (item.isNull()) return {};
  return {item.right() - 8 - 16, item.top() + 8 + 20 + 6, 16, 16};
}

QRectF WatchlistRecommends::buttonRect() const {
  const int c = static_cast<int>(std::min<std::size_t>(_shown.size(), kMaxShown));
  const int rows = std::max(c / 2, c - c / 2);
  const qreal top = _topOffset + kRefreshHeight + kTitleGap + kTitleHeight + kItemsTop +
                    rows * (kItemHeight + kItemGap) + kItemsBottom;
  return {(width() - kButtonWidth) / 2, top, kButtonWidth, kButtonHeight};
}

QSize WatchlistRecommends::sizeHint() const {
  return {320, static_cast<int>(buttonRect().bottom()) + 20};
}

void WatchlistRecommends::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& theme = theme::AppTheme::of(this);
  const auto& palette = theme.color();
  p.fillRect(rect(), palette.background);
  if (_loading) return;
  p.setRenderHint(QPainter::Antialiasing);
  const l10n::L10n texts{};
  // Refresh line.
  const QRectF refresh = refreshRect();
  theme::paintIconGlyph(p, QRectF(refresh.left(), refresh.top(), 12, refresh.height()), kRefreshGlyph, 12,
                        palette.secondary);
  p.setFont(px(12));
  p.setPen(palette.secondary);
  p.drawText(refresh.adjusted(15, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, texts.selfTab_recommendRefresh());
  // Title.
  p.setFont(px(16, 500));
  p.setPen(palette.primaryText);
  p.drawText(QRectF(kSide, refresh.bottom() + kTitleGap, width() - 2 * kSide, kTitleHeight),
             Qt::AlignLeft | Qt::AlignVCenter, texts.selfTab_recommendTitle());
  // Items.
  for (int i = 0; i < static_cast<int>(std::min<std::size_t>(_shown.size(), kMaxShown)); ++i) {
    const Recommend& r = _shown[static_cast<std::size_t>(i)];
    const QRectF box = itemRect(i);
    p.setPen(QPen(palette.primaryDivider, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 4, 4);
    const QString id = r.assetId.value_or(QString()).toLower();
    const auto model = quote::CacheManager::shared().getQuoteModel(id);
    qreal x = box.left() + 8;
    const QSizeF tag = core::SymbolUtils::marketTagSize(id, px(10));
    core::SymbolUtils::paintMarketTag(p, QPointF(x, box.top() + 8 + (20 - tag.height()) / 2), id, px(10));
    x += tag.width() + 6;
    QString name = model ? quotes::QuoteModelExt::getDisplayName(*model, this, false) : QString();
    if (name.isEmpty() || name == QStringLiteral("--")) name = r.assetName.value_or(QStringLiteral("--"));
    p.setFont(px(14));
    p.setPen(palette.primaryText);
    p.drawText(QRectF(x, box.top() + 8, 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(px(14)).elidedText(name, Qt::ElideRight, 60));
    const std::optional<double> rate = model && model->snapshot ? model->snapshot->changeRate : std::nullopt;
    const double value = rate.value_or(0);
    core::PercentFormatter::PercentOptions po;
    po.mulFactor = false;
    p.setFont(px(14, 500));
    p.setPen(quotes::QuoteUtils::tintValueBySign(value, theme));
    p.drawText(QRectF(box.left() + 34, box.top() + 8 + 20 + 6, box.width() - 34 - 30, 16),
               Qt::AlignLeft | Qt::AlignVCenter, core::PercentFormatter(po).format(value));
    const bool on = isTicked(r);
    const theme::WatchlistMarksStyle& marks = theme::watchlistMarksStyle();
    theme::paintIconGlyph(p, tickRect(i), on ? kTickedGlyph : kUntickedGlyph, 16,
                          on ? marks.recommendTicked : marks.recommendUnticked);
  }
  // Add button.
  const QRectF button = buttonRect();
  p.setPen(Qt::NoPen);
  p.setBrush(palette.secondary);
  p.drawRoundedRect(button, 4, 4);
  p.setFont(px(14, 500));
  p.setPen(palette.buttonText);
  p.drawText(button, Qt::AlignCenter, texts.selfTab_recommendButton());
}

void WatchlistRecommends::mouseReleaseEvent(QMouseEvent* event) {
  if (_loading || event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (refreshRect().contains(at)) {
    async::spawn(loadData(false));
    return;
  }
  if (buttonRect().contains(at)) {
    add();
    return;
  }
  for (int i = 0; i < static_cast<int>(_shown.size()); ++i) {
    if (tickRect(i).adjusted(-7, -7, 7, 7).contains(at)) {
      toggle(i);
      return;
    }
  }
}

WatchlistRecommends::AddAction recommendAddAction(QWidget* context) {
  QPointer<QWidget> ctx = context;
  return [ctx](std::vector<Recommend> ticked) -> QCoro::Task<void> {
    auto& manager = WatchlistManager::shared();
    manager.startTransaction();
    manager.setSkipRecommend();
    (void)config::statistic::ClickEvents::addWatchListOnRecommend().report();
    QStringList ids;
    for (const Recommend& r : ticked) {
      if (r.assetId && !r.assetId->isEmpty()) ids.append(*r.assetId);
    }
    AddWatchlistOptions options;
    options.isSilent = true;
    QCoro::Task<bool> added = WatchListProcedureExtension::addWatchlist(ctx, ids, options);
    try {
      co_await std::move(added);
    } catch (...) {
      manager.endTransaction();
      throw;
    }
    manager.endTransaction();
  };
}

}  // namespace qorvi::module::watchlist
