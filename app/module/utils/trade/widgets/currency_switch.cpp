#include "app/module/utils/trade/widgets/currency_switch.h"

#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/kit_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::trade {

namespace {

const theme::CurrencySwitchStyle& currencySwitchStyle() {
  static const theme::CurrencySwitchStyle s;
  return s;
}

QFont currencyFont(const QWidget* w, qreal px, int weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(int(std::lround(px)));
  f.setWeight(QFont::Weight(weight));
  return f;
}

// The label, the pill with the code and its arrow, and the space after it.
class CurrencyFace final : public QWidget {
public:
  explicit CurrencyFace(CurrencySwitch& owner) : _owner(owner) {
    setObjectName(QStringLiteral("currencySwitchFace"));
    setCursor(Qt::PointingHandCursor);
  }

  [[nodiscard]] QString label() const { return l10n::L10n::of(this).quotes_profiles_securities_position_value(); }

  [[nodiscard]] qreal labelWidth() const {
    return QFontMetricsF(currencyFont(this, currencySwitchStyle().labelPx)).horizontalAdvance(label());
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::CurrencySwitchStyle& s = currencySwitchStyle();
    const qreal w = labelWidth() + s.labelGap + s.pillWidth + s.trailing;
    const qreal h = std::max(s.pillHeight, QFontMetricsF(currencyFont(this, s.labelPx)).height());
    return {int(std::ceil(w)), int(std::ceil(h))};
  }

  [[nodiscard]] QRectF labelRect() const { return {0, 0, labelWidth(), qreal(height())}; }
  [[nodiscard]] QRectF pillRect() const {
    const theme::CurrencySwitchStyle& s = currencySwitchStyle();
    return {labelWidth() + s.labelGap, (height() - s.pillHeight) / 2, s.pillWidth, s.pillHeight};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CurrencySwitchStyle& s = currencySwitchStyle();
    const QColor color = _owner.titleColor();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(currencyFont(this, s.labelPx));
    p.setPen(color);
    p.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label());

    const QRectF pill = pillRect();
    QColor fill = color;
    fill.setAlphaF(fill.alphaF() * 0.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(pill, s.pillRadius, s.pillRadius);
    const std::string_view name = utils::enumName(_owner.currency());
    const QString code = QString::fromUtf8(name.data(), qsizetype(name.size()));
    const QFont codeFont = currencyFont(this, s.codePx, QFont::Medium);
    const qreal codeW = QFontMetricsF(codeFont).horizontalAdvance(code);
    const qreal gap = 3;
    const qreal x = pill.left() + (pill.width() - codeW - gap - s.arrowPx) / 2;
    p.setPen(color);
    p.setFont(codeFont);
    p.drawText(QRectF(x, pill.top(), codeW + 1, pill.height()), Qt::AlignLeft | Qt::AlignVCenter, code);
    // The down arrow: a small filled triangle.
    const qreal ax = x + codeW + gap;
    const qreal ay = pill.center().y() - s.arrowPx / 4;
    QPainterPath arrow;
    arrow.moveTo(ax, ay);
    arrow.lineTo(ax + s.arrowPx, ay);
    arrow.lineTo(ax + s.arrowPx / 2, ay + s.arrowPx / 2);
    arrow.closeSubpath();
    p.fillPath(arrow, color);
  }

private:
  CurrencySwitch& _owner;
};

}  // namespace

CurrencySwitch::CurrencySwitch(std::optional<QColor> titleColor, QWidget* parent)
    : QWidget(parent), _titleColor(std::move(titleColor)) {
  setObjectName(QStringLiteral("currencySwitch"));
  _face = new CurrencyFace(*this);
  _container = new SwitchCurrencyContainer(_face, currency(), [this](core::CurrencyType c) { switchTo(c); }, this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_container);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  providers::AccountManager::shared().listen(this, [this] { refresh(); });
  theme::AppTheme::repaintOnChange(this);
}

core::CurrencyType CurrencySwitch::currency() const {
  if (const auto* host = state::maybeRead<TradePanelCardHost>(this)) return host->currency();
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  if (!account) return core::CurrencyType::HKD;
  return utils::enumByName<core::CurrencyType>(account->currencyType).value_or(core::CurrencyType::HKD);
}

QColor CurrencySwitch::titleColor() const { return _titleColor.value_or(currencySwitchStyle().defaultLabel); }

void CurrencySwitch::setTitleColor(std::optional<QColor> color) {
  if (color == _titleColor) return;
  _titleColor = color;
  if (_face) _face->update();
}

void CurrencySwitch::switchTo(core::CurrencyType currency) {
  if (auto* host = state::maybeRead<TradePanelCardHost>(this)) {
    host->switchCurrency(this, currency);
  } else {
    async::spawn(providers::TradeManager::shared().switchMainCurrency(currency));
  }
  refresh();
}

QRectF CurrencySwitch::labelRect() const {
  auto* face = static_cast<CurrencyFace*>(_face);
  return face->labelRect().translated(face->mapTo(this, QPoint(0, 0)));
}

QRectF CurrencySwitch::pillRect() const {
  auto* face = static_cast<CurrencyFace*>(_face);
  return face->pillRect().translated(face->mapTo(this, QPoint(0, 0)));
}

QSize CurrencySwitch::sizeHint() const { return _container->sizeHint(); }

void CurrencySwitch::refresh() {
  _container->setCurrency(currency());
  _face->update();
}

void CurrencySwitch::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A card's host is found only once the switch sits inside the card.
  refresh();
}

}  // namespace qorvi::module::trade
