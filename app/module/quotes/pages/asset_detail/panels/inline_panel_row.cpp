#include "app/module/quotes/pages/asset_detail/panels/inline_panel_row.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/text/font_size_fitter.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_panel_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::quotes {

namespace {

QFont fontOf(const InlinePanelText& t, const QWidget* w) {
  QFont f = ui::TextScaler::scaledFont(w->font(), t.pixelSize, w);
  f.setWeight(static_cast<QFont::Weight>(t.weight));
  return f;
}

qreal widthOf(const InlinePanelText& t, const QWidget* w) { return QFontMetricsF(fontOf(t, w)).horizontalAdvance(t.text); }

}  // namespace

QString InlinePanelContent::joined() const {
  QStringList parts;
  for (const auto& t : left) parts << t.text;
  for (const auto& t : right) parts << t.text;
  return parts.join(u' ');
}

InlinePanelRow::InlinePanelRow(std::function<void()> onClick, QWidget* parent)
    : QWidget(parent), _onClick(std::move(onClick)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(theme::AssetDetailPanelStyle{}.rowHeight));
  theme::AppTheme::repaintOnChange(this);
}

void InlinePanelRow::setContent(InlinePanelContent content) {
  if (content == _content) return;
  _content = std::move(content);
  ++_repaints;
  update();
}

QSize InlinePanelRow::sizeHint() const {
  return {200, static_cast<int>(theme::AssetDetailPanelStyle{}.rowHeight)};
}

void InlinePanelRow::paintEvent(QPaintEvent*) {
  const auto st = theme::AssetDetailPanelStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.fillRect(rect(), st.background);
  const qreal left = st.horizontalPadding;
  const qreal right = width() - st.horizontalPadding;

  // The right side first: it is never cut.
  qreal rightWidth = 0;
  for (std::size_t i = 0; i < _content.right.size(); ++i) {
    rightWidth += widthOf(_content.right[i], this) + (i ? _content.right[i].gapBefore : 0);
  }
  const qreal leftLimit = std::max(left, right - rightWidth - (rightWidth > 0 ? st.titleGap : 0));

  qreal x = left;
  for (std::size_t i = 0; i < _content.left.size(); ++i) {
    const InlinePanelText& t = _content.left[i];
    if (i) x += t.gapBefore;
    if (x >= leftLimit) break;
    const QFont f = fontOf(t, this);
    const QFontMetricsF fm(f);
    const qreal room = leftLimit - x;
    const QString text = fm.horizontalAdvance(t.text) > room ? fm.elidedText(t.text, Qt::ElideRight, room) : t.text;
    p.setFont(f);
    p.setPen(t.color);
    const qreal w = fm.horizontalAdvance(text);
    p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    x += w;
  }

  qreal rx = right - rightWidth;
  for (std::size_t i = 0; i < _content.right.size(); ++i) {
    const InlinePanelText& t = _content.right[i];
    if (i) rx += t.gapBefore;
    const QFont f = fontOf(t, this);
    const qreal w = QFontMetricsF(f).horizontalAdvance(t.text);
    p.setFont(f);
    p.setPen(t.color);
    p.drawText(QRectF(rx, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, t.text);
    rx += w;
  }
}

void InlinePanelRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onClick) _onClick();
  QWidget::mouseReleaseEvent(event);
}

InlinePanelRow* placeInlinePanelRow(QWidget* owner, std::function<void()> onClick) {
  auto* row = new InlinePanelRow(std::move(onClick));
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new ui::FontSizeFitter(row));
  return row;
}

ui::BatchAssetSubscribe* addPanelSubscription(QWidget* owner, const QString& symbol,
                                              std::vector<core::MessageReqCmd> types,
                                              std::function<void(const quote::Dispatcher&)> onPush) {
  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{symbol};
  params.types = std::move(types);
  params.isSubscribed = false;
  QPointer<QWidget> alive(owner);
  params.onChanged = [alive, onPush = std::move(onPush)](const quote::Dispatcher& d) {
    if (alive) onPush(d);
  };
  auto* subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), owner);
  subscribe->setFixedSize(0, 0);
  if (owner->layout()) owner->layout()->addWidget(subscribe);
  return subscribe;
}

void rebuildOnStyleChange(QWidget* owner, std::function<void()> rebuild) {
  theme::AppTheme::watch(owner, [rebuild](theme::AppTheme&) { rebuild(); });
  QObject::connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, owner, rebuild);
}

}  // namespace qorvi::module::quotes
