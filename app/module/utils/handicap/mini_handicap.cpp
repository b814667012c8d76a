#include "app/module/utils/handicap/mini_handicap.h"

#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/module/utils/handicap/handicap_level_item.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/raw_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/trade_statistics_style.h"
#include "async/spawn.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::handicap {

using quote::OrderListElement;
using quote::OrderModel;

namespace {

QFont miniFont(const QWidget* w, int size, int weight = 400) {
  QFont f = w ? w->font() : QFont();
  f.setPixelSize(size);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

const OrderListElement* at(const std::vector<OrderListElement>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

QRectF MiniHandicapItem::badgeRect(const QRectF& row, const QWidget* context) const {
  const theme::MiniHandicapStyle st;
  const QFontMetricsF fm(miniFont(context, st.badgePixelSize));
  const qreal w = std::max(st.badgeMinWidth, fm.horizontalAdvance(QString::number(index + 1)) + 2 * st.badgeTextPadding);
  return QRectF(row.left() + st.sidePadding, row.center().y() - st.badgeHeight / 2, w, st.badgeHeight);
}

void MiniHandicapItem::paint(QPainter& p, const QRectF& row, const QWidget* context) const {
  const auto st = theme::TradeStatisticsStyles::of(context).miniHandicap;
  const theme::AppTheme& t = theme::AppTheme::of(context);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF badge = badgeRect(row, context);
  p.setPen(Qt::NoPen);
  p.setBrush(st.badge);
  p.drawRoundedRect(badge, st.badgeRadius, st.badgeRadius);
  p.setFont(miniFont(context, st.badgePixelSize));
  p.setPen(st.badgeText);
  p.drawText(badge, Qt::AlignCenter, QString::number(index + 1));

  // The level cell: price | volume | (Hong Kong) count, one line each.
  QFont cellFont = miniFont(context, st.cellPixelSize);
  p.setFont(cellFont);
  const QRectF cell(badge.right() + st.badgeGap, row.top(), row.right() - st.sidePadding - badge.right() - st.badgeGap,
                    row.height());
  const bool hk = symbol.endsWith(QStringLiteral(".hk"), Qt::CaseInsensitive);
  const qreal third = cell.width() / (hk ? 3.0 : 2.0);
  const std::optional<double> price = level ? level->price : std::nullopt;
  const QColor priceColor = quotes::QuoteUtils::tintPrice(t, symbol, price, t.color().primaryText);
  p.setPen(priceColor);
  p.drawText(QRectF(cell.left(), cell.top(), third, cell.height()), Qt::AlignLeft | Qt::AlignVCenter,
             HandicapLevelItem::priceText(HandicapLevelItem::priceDigits(symbol), price));
  p.setPen(st.volumeFg);
  p.drawText(QRectF(cell.left() + third, cell.top(), third, cell.height()), Qt::AlignRight | Qt::AlignVCenter,
             HandicapLevelItem::volumeText(level ? level->volume : std::nullopt));
  if (hk) {
    p.setPen(st.countFg);
    p.drawText(QRectF(cell.left() + 2 * third, cell.top(), third, cell.height()), Qt::AlignRight | Qt::AlignVCenter,
               HandicapLevelItem::countText(level ? level->number : std::nullopt));
  }
  p.restore();
}

// The scrolled content: the ask block, the bar (a child) and the bid block.
class MiniHandicap::Body final : public QWidget {
public:
  explicit Body(MiniHandicap& owner) : _owner(owner) {
    _header = new HadicapLevelHeader(false, this);
    _header->setTextPixelSize(theme::MiniHandicapStyle().headerPixelSize);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] HadicapLevelHeader* header() const { return _header; }
  [[nodiscard]] qreal sideHeight() const {
    const theme::MiniHandicapStyle st;
    return std::max(st.sideMinHeight, _owner.levelCount() * st.rowHeight);
  }
  [[nodiscard]] QSize sizeHint() const override {
    return QSize(120, static_cast<int>(std::ceil(2 * sideHeight() + _header->sizeHint().height())));
  }
  void relayout() {
    setMinimumHeight(sizeHint().height());
    setMaximumHeight(sizeHint().height());
    _header->setGeometry(0, static_cast<int>(std::ceil(sideHeight())), width(), _header->sizeHint().height());
    update();
  }

protected:
  void resizeEvent(QResizeEvent*) override { relayout(); }
  void paintEvent(QPaintEvent* event) override {
    const auto st = theme::TradeStatisticsStyles::of(this).miniHandicap;
    QPainter p(this);
    const qreal side = sideHeight();
    const qreal bidTop = std::ceil(side) + _header->height();
    p.fillRect(QRectF(0, 0, width(), side), st.askTint);
    p.fillRect(QRectF(0, bidTop, width(), side), st.bidTint);
    const int n = _owner.levelCount();
    const qreal askTop = side - n * st.rowHeight;  // rows sit at the block's bottom
    for (int i = 0; i < n; ++i) {
      const QRectF askRow(0, askTop + i * st.rowHeight, width(), st.rowHeight);
      if (event->rect().intersects(askRow.toAlignedRect())) {
        MiniHandicapItem{_owner.askAtRow(i), _owner._config.symbol, n - 1 - i}.paint(p, askRow, this);
      }
      const QRectF bidRow(0, bidTop + i * st.rowHeight, width(), st.rowHeight);
      if (event->rect().intersects(bidRow.toAlignedRect())) {
        MiniHandicapItem{_owner.bidAtRow(i), _owner._config.symbol, i}.paint(p, bidRow, this);
      }
    }
  }

private:
  MiniHandicap& _owner;
  HadicapLevelHeader* _header;
};

MiniHandicap::MiniHandicap(Config config, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _config(std::move(config)), _clock(clock) {
  if (auto cached = quote::CacheManager::shared().getOrderModel(_config.symbol)) _book = *cached;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _scroll = new QScrollArea;
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _body = new Body(*this);
  _header = _body->header();
  _scroll->setWidget(_body);
  _header->setRatio(rate(_book));

  // The registration is the view's own: it ends when the view goes.
  ui::RawSubscribe::Params params;
  quote::Subscriber order;
  order.cmd = quote::MessageReqCmd::subscribeOrder;
  order.type = quote::Sb2Type::stock;
  order.market = quote::MarketType::hk;  // used only when the suffix names no market
  order.symbols = {_config.symbol};
  params.subscriptions = {order};
  QPointer<MiniHandicap> self(this);
  params.onChanged = [self](const quote::Dispatcher& d) {
    if (!self || d.symbol.compare(self->_config.symbol, Qt::CaseInsensitive) != 0) return;
    if (const auto* book = d.payload<OrderModel>()) self->applyPush(*book);
  };
  _subscribe = new ui::RawSubscribe(_scroll, std::move(params));
  layout->addWidget(_subscribe);
  _body->relayout();
  async::spawn(reloadData());
}

MiniHandicap::~MiniHandicap() = default;

int MiniHandicap::levelCount(std::optional<profile::Level> level) {
  return profile::depth(level.value_or(profile::Level::five));
}

int MiniHandicap::levelCount() const {
  const auto level = _config.levelOf ? _config.levelOf(_config.symbol)
                                     : providers::PermissionManager::shared().getHandicapLevel(_config.symbol);
  return levelCount(level);
}

double MiniHandicap::rate(const OrderModel& book) {
  const OrderListElement* bid = at(book.bidList, 0);
  const OrderListElement* ask = at(book.askList, 0);
  if (!bid || !ask) return 0.5;
  const double b = static_cast<double>(bid->volume.value_or(0));
  const double a = static_cast<double>(ask->volume.value_or(0));
  const double r = b / (b + a);
  return std::isfinite(r) ? r : 0.5;
}

const OrderListElement* MiniHandicap::askAtRow(int row) const { return at(_book.askList, levelCount() - 1 - row); }

const OrderListElement* MiniHandicap::bidAtRow(int row) const {
  return row < levelCount() ? at(_book.bidList, row) : nullptr;
}

int MiniHandicap::centreOffset() const {
  const QScrollBar* bar = _scroll->verticalScrollBar();
  return (bar->maximum() - bar->minimum()) / 2;
}

QCoro::Task<bool> MiniHandicap::reloadData() {
  QPointer<MiniHandicap> self(this);
  const QString symbol = _config.symbol;
  const std::uint64_t pushesAtRequest = _pushes;
  ++_requests;
  quote::QuoteResult<OrderModel> result = quote::QuoteResult<OrderModel>(app_core::Failure<quote::QuoteError>{});
  try {
    QCoro::Task<quote::QuoteResult<OrderModel>> fetching = quote::HandicapFetchHandler::getOrderModel(symbol);
    result = co_await std::move(fetching);
  } catch (const std::exception&) {
    co_return false;
  }
  if (!self || !result.isSuccess()) co_return false;
  // A push since the request left carries a newer book than this answer.
  if (self->_pushes != pushesAtRequest) co_return true;
  self->applyBook(std::move(result).success());
  self->scheduleCentring();
  co_return true;
}

void MiniHandicap::scheduleCentring() {
  std::erase_if(_centringTimers, [](const clock::Timer& t) { return !t.active(); });
  // The timer is the view's: closing the view cancels it.
  _centringTimers.push_back(_clock.singleShot(std::chrono::milliseconds(100), [this] {
    if (!isVisible()) return;
    ++_centrings;
    _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->minimum() + centreOffset());
  }));
}

void MiniHandicap::applyPush(const OrderModel& book) {
  ++_pushes;
  applyBook(book);
}

void MiniHandicap::applyBook(OrderModel book) {
  _book = std::move(book);
  _header->setRatio(rate(_book));
  _body->relayout();
  Q_EMIT bookChanged();
}

}  // namespace qorvi::module::handicap
