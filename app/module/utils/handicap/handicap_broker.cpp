#include "app/module/utils/handicap/handicap_broker.h"

#include "app/module/utils/handicap/handicap_background.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

namespace qorvi::module::handicap {

namespace {

const QString kNone = QStringLiteral("--");

QString shown(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : kNone; }

const quote::BrokerDetail* entryAt(const std::optional<quote::BrokerModel>& side, int index) {
  if (!side || index < 0 || static_cast<std::size_t>(index) >= side->detail.size()) return nullptr;
  return &side->detail[static_cast<std::size_t>(index)];
}

}  // namespace

// The painted rows, laid over the two-tone background.
class HandicapBrokerRows final : public QWidget {
public:
  explicit HandicapBrokerRows(HandicapBroker* owner) : QWidget(owner), _owner(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  [[nodiscard]] QRect rowRect(int index) const {
    const theme::BrokerQueueStyle& st = theme::QuoteDetailStyles::of(this).brokerQueue;
    return QRect(0, static_cast<int>(index * st.rowHeight), width(), static_cast<int>(st.rowHeight));
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    const theme::BrokerQueueStyle& st = theme::QuoteDetailStyles::of(this).brokerQueue;
    QPainter p(this);
    // The two-tone backing under the rows: buy half in the rise tint, sell half in the fall tint.
    HandicapBackground::paint(p, QRectF(rect()), theme::AppTheme::of(this));
    QFont f = font();
    f.setPixelSize(st.textPixelSize);
    p.setFont(f);
    p.setPen(st.textFg);
    const QFontMetricsF fm(f);
    const qreal halfWidth = std::max<qreal>(0, (width() - 2 * st.insetX - st.halfGap) / 2);
    for (int i = 0; i < _owner->rowCount(); ++i) {
      const QRect row = rowRect(i);
      if (!event->rect().intersects(row)) continue;
      const QStringList t = _owner->rowTexts(i);
      const qreal top = row.top() + st.insetY;
      const qreal h = st.rowHeight - 2 * st.insetY;
      const QRectF halves[] = {QRectF(st.insetX, top, halfWidth, h),
                               QRectF(st.insetX + halfWidth + st.halfGap, top, halfWidth, h)};
      for (int side = 0; side < 2; ++side) {
        const QRectF& box = halves[side];
        const QString& id = t[side * 2];
        const qreal idWidth = std::min(box.width(), fm.horizontalAdvance(id));
        p.drawText(QRectF(box.left(), box.top(), idWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter, id);
        // The name fills the rest, right-aligned, cut with an ellipsis when long.
        const QRectF nameBox(box.left() + idWidth + 4, box.top(), std::max<qreal>(0, box.width() - idWidth - 4),
                             box.height());
        p.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(t[side * 2 + 1], Qt::ElideRight, nameBox.width()));
      }
    }
  }

private:
  HandicapBroker* _owner;
};

HandicapBroker::HandicapBroker(QString symbol, profile::Level depth, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _depth(depth) {
  _queue = *quote::CacheManager::shared().getBrokerModel(_symbol);
  _rows = new HandicapBrokerRows(this);

  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{_symbol};
  params.types = {quote::MessageReqCmd::subscribeBroker};
  // Decided once it is placed and shown.
  params.isSubscribed = false;
  QPointer<HandicapBroker> self(this);
  params.onChanged = [self](const quote::Dispatcher& d) {
    if (!self || d.cmd != quote::MessageRespCmd::broker) return;
    if (d.symbol.compare(self->symbol(), Qt::CaseInsensitive) != 0) return;
    if (const auto* model = d.payload<quote::BrokerListModel>()) self->applyPush(*model);
  };
  params.onQuoteResetRefresh = [self](quote::MarketType) {
    if (self) async::spawn(self->loadData());
  };
  _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
  _subscribe->setFixedSize(0, 0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  async::spawn(loadData());
}

HandicapBroker::~HandicapBroker() = default;

void HandicapBroker::setDepth(profile::Level depth) {
  if (depth == _depth) return;
  _depth = depth;
  updateGeometry();
  _rows->update();
}

QSize HandicapBroker::sizeHint() const {
  const theme::BrokerQueueStyle& st = theme::QuoteDetailStyles::of(this).brokerQueue;
  return QSize(240, static_cast<int>(rowCount() * st.rowHeight));
}

void HandicapBroker::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _rows->setGeometry(rect());
}

std::pair<quote::BrokerDetail, quote::BrokerDetail> HandicapBroker::pairAt(int index) const {
  const quote::BrokerDetail* buy = entryAt(_queue.buy, index);
  const quote::BrokerDetail* sell = entryAt(_queue.sell, index);
  return {buy ? *buy : quote::BrokerDetail{}, sell ? *sell : quote::BrokerDetail{}};
}

QStringList HandicapBroker::rowTexts(int index) const {
  const auto [buy, sell] = pairAt(index);
  return {shown(buy.symbol), shown(buy.name), shown(sell.symbol), shown(sell.name)};
}

void HandicapBroker::applyPush(const quote::BrokerListModel& model) {
  ++_pushesApplied;
  showQueue(model);
}

void HandicapBroker::showQueue(quote::BrokerListModel queue) {
  // Only the rows whose pair changed are painted again.
  std::vector<int> changed;
  for (int i = 0; i < rowCount(); ++i) {
    const quote::BrokerDetail* oldBuy = entryAt(_queue.buy, i);
    const quote::BrokerDetail* oldSell = entryAt(_queue.sell, i);
    const quote::BrokerDetail* newBuy = entryAt(queue.buy, i);
    const quote::BrokerDetail* newSell = entryAt(queue.sell, i);
    const auto same = [](const quote::BrokerDetail* a, const quote::BrokerDetail* b) {
      return (a == nullptr) == (b == nullptr) && (a == nullptr || *a == *b);
    };
    if (!same(oldBuy, newBuy) || !same(oldSell, newSell)) changed.push_back(i);
  }
  _queue = std::move(queue);
  for (int i : changed) _rows->update(_rows->rowRect(i));
  _rowRepaints += changed.size();
}

QCoro::Task<bool> HandicapBroker::loadData() {
  const async::Alive alive = async::guard(this);
  const std::uint64_t pushesBefore = _pushesApplied;
  QCoro::Task<quote::QuoteResult<quote::BrokerListModel>> request = quote::HandicapFetchHandler::getBrokerList(_symbol);
  quote::QuoteResult<quote::BrokerListModel> result = co_await std::move(request);
  if (!alive) co_return false;
  if (!result.isSuccess()) co_return false;
  // A push that came while the request was out is newer than this answer.
  if (_pushesApplied == pushesBefore) showQueue(std::move(result).success());
  co_return true;
}

bool HandicapBroker::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) applySubscribeFlag();
  return QWidget::event(event);
}

void HandicapBroker::applySubscribeFlag() { quotes::BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag); }

}  // namespace qorvi::module::handicap
