#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/providers/user_manager.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

using providers::QuotePermission;

}  // namespace

BasicMarketPriceNotice::BasicMarketPriceNotice(Options options, QWidget* parent,
                                               providers::PermissionManager* permissions)
    : QWidget(parent), _options(std::move(options)),
      _permissions(permissions != nullptr ? permissions : &providers::PermissionManager::shared()) {
  _refresh = new ui::RefreshLoadingButton(
      [this]() -> QCoro::Task<void> {
        const std::optional<QString> group = _options.refreshGroup;
        if (group) return providers::RefreshManager::shared().refreshByGroup(*group);
        return providers::RefreshManager::shared().refresh();
      },
      this);
  connect(_permissions, &state::ChangeNotifier::changed, this, [this] { apply(); });
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
  theme::AppTheme::repaintOnChange(this);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  apply();
}

void BasicMarketPriceNotice::setOptions(Options options) {
  _options = std::move(options);
  apply();
}

bool BasicMarketPriceNotice::isEmptyStrip() const { return _permissions->isDynamicQuoteEnable(_options.market); }

QString BasicMarketPriceNotice::noticeText() const { return noticeText(_options.market, *_permissions); }

QString BasicMarketPriceNotice::noticeText(core::MarketType market, const providers::PermissionManager& permissions) {
  const l10n::L10n texts;
  const providers::Permission record = permissions.permission();
  std::optional<QuotePermission> level;
  QString delayed;
  switch (market) {
    case core::MarketType::us:
      level = record.us;
      delayed = texts.bottomNavbar_delayTimeTips_us();
      break;
    case core::MarketType::hk:
      level = record.hk;
      delayed = texts.bottomNavbar_delayTimeTips_hk();
      break;
    case core::MarketType::sh:
    case core::MarketType::sz:
      level = record.hs;
      delayed = texts.bottomNavbar_delayTimeTips_hs();
      break;
    case core::MarketType::unknown: return {};
  }
  if (level == QuotePermission::bmp) return texts.bottomNavbar_realTimeTips();
  if (level == QuotePermission::level0) return delayed;
  return {};
}

void BasicMarketPriceNotice::apply() {
  const bool empty = isEmptyStrip();
  _refresh->setVisible(!empty && _options.showRefresh);
  setFixedHeight(empty ? 0 : static_cast<int>(theme::QuoteDetailStyles::of(this).priceNotice.height));
  updateGeometry();
  resizeEvent(nullptr);
  update();
}

QFont BasicMarketPriceNotice::capsuleFont() const {
  const theme::PriceNoticeStyle& st = theme::QuoteDetailStyles::of(this).priceNotice;
  QFont f = font();
  f.setPixelSize(st.capsulePixelSize);
  f.setWeight(static_cast<QFont::Weight>(st.capsuleWeight));
  return f;
}

QRectF BasicMarketPriceNotice::capsuleRect() const {
  if (!showsCapsule()) return {};
  const theme::PriceNoticeStyle& st = theme::QuoteDetailStyles::of(this).priceNotice;
  const qreal w = QFontMetricsF(capsuleFont()).horizontalAdvance(l10n::L10n().bottomNavbar_login()) + 2 * st.capsulePadding;
  return QRectF(width() - st.padding - w, (height() - st.capsuleHeight) / 2, w, st.capsuleHeight);
}

void BasicMarketPriceNotice::resizeEvent(QResizeEvent*) {
  const theme::PriceNoticeStyle& st = theme::QuoteDetailStyles::of(this).priceNotice;
  const QRectF capsule = capsuleRect();
  const qreal right = capsule.isNull() ? width() - st.padding : capsule.left() - st.gap;
  const int size = static_cast<int>(st.refreshSize);
  _refresh->setGeometry(static_cast<int>(right) - size, (height() - size) / 2, size, size);
}

QSize BasicMarketPriceNotice::sizeHint() const {
  return QSize(375, isEmptyStrip() ? 0 : static_cast<int>(theme::QuoteDetailStyles::of(this).priceNotice.height));
}

QSize BasicMarketPriceNotice::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void BasicMarketPriceNotice::paintEvent(QPaintEvent*) {
  if (isEmptyStrip()) return;
  const theme::PriceNoticeStyle& st = theme::QuoteDetailStyles::of(this).priceNotice;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), _options.backgroundColor.value_or(st.background));

  const QRectF capsule = capsuleRect();
  qreal textRight = width() - st.padding;
  if (_refresh->isVisible()) textRight = _refresh->geometry().left() - st.gap;
  else if (!capsule.isNull()) textRight = capsule.left() - st.gap;
  QFont f = font();
  f.setPixelSize(st.textPixelSize);
  p.setFont(f);
  p.setPen(st.textFg);
  const QRectF textBox(st.padding, 0, std::max<qreal>(0, textRight - st.padding), height());
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(f).elidedText(noticeText(), Qt::ElideRight, textBox.width()));

  if (capsule.isNull()) return;
  p.setPen(QPen(st.capsuleFg, st.capsuleBorder));
  p.setBrush(Qt::NoBrush);
  const QRectF border = capsule.adjusted(st.capsuleBorder / 2, st.capsuleBorder / 2, -st.capsuleBorder / 2,
                                         -st.capsuleBorder / 2);
  p.drawRoundedRect(border, border.height() / 2, border.height() / 2);
  p.setFont(capsuleFont());
  p.drawText(capsule, Qt::AlignCenter, l10n::L10n().bottomNavbar_login());
}

void BasicMarketPriceNotice::mousePressEvent(QMouseEvent* event) { event->accept(); }

void BasicMarketPriceNotice::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !capsuleRect().contains(event->position())) return;
  async::spawn([]() -> QCoro::Task<> {
    QCoro::Task<bool> login = providers::UserManager::userLogin();
    co_await std::move(login);
  });
}

}  // namespace qorvi::module::quotes
