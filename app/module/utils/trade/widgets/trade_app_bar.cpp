#include "app/module/utils/trade/widgets/trade_app_bar.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/trade/widgets/message_icon.h"
#include "app/module/utils/user_account/show.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account_texts.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/statistic/click_helper.h"
#include "app/widgets/theme/themed_image.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kit_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::trade {

namespace {

const theme::TradeAppBarStyle& appBarStyle() {
  static const theme::TradeAppBarStyle s;
  return s;
}

QFont appBarFont(const QWidget* w, qreal px, int weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(int(std::lround(px)));
  f.setWeight(QFont::Weight(weight));
  return f;
}

void pushRoute(const QString& path) {
  if (controller::AppController* app = controller::AppController::instance()) async::spawn(app->push(path));
}

// The tag box: the text inside a thin border of the same colour.
qreal tagWidth(const QWidget* w, const QString& tag) {
  if (tag.isEmpty()) return 0;
  const theme::TradeAppBarStyle& s = appBarStyle();
  return QFontMetricsF(appBarFont(w, s.tagPx)).horizontalAdvance(tag) + 2 * s.tagPaddingX + 2 * s.tagBorder;
}

void paintTag(QPainter& p, const QWidget* w, const QString& tag, QPointF topLeft, qreal height, const QColor& color) {
  if (tag.isEmpty()) return;
  const theme::TradeAppBarStyle& s = appBarStyle();
  const QRectF box(topLeft, QSizeF(tagWidth(w, tag), height));
  p.setPen(QPen(color, s.tagBorder));
  p.setBrush(Qt::NoBrush);
  const qreal half = s.tagBorder / 2;
  p.drawRoundedRect(box.adjusted(half, half, -half, -half), s.tagRadius, s.tagRadius);
  p.setFont(appBarFont(w, s.tagPx));
  p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, tag);
}

// The account's name, number, tag and arrow, painted; the whole block is the
// account's tap area.
class AccountBlock final : public QWidget {
public:
  AccountBlock(TradeAppBar& bar, bool compact) : QWidget(&bar), _bar(bar), _compact(compact) {
    setObjectName(QStringLiteral("tradeAppBarAccount"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::TradeAppBarStyle& s = appBarStyle();
    const qreal arrow = _bar.switchAllowed() ? s.arrowGap + s.arrowPx : 0;
    const qreal tag = _bar.tag().isEmpty() ? 0 : s.tagMarginLeft + tagWidth(this, _bar.tag());
    if (_compact) {
      const QFontMetricsF fm(appBarFont(this, s.compactPx, QFont::Medium));
      return {int(std::ceil(tag + fm.horizontalAdvance(_bar.alias() + QLatin1Char(' ') + _bar.number()) + arrow)),
              s.compactHeight};
    }
    const qreal line1 = QFontMetricsF(appBarFont(this, s.aliasPx)).horizontalAdvance(_bar.alias()) + tag;
    const qreal line2 = QFontMetricsF(appBarFont(this, s.numberPx, QFont::Bold)).horizontalAdvance(_bar.number()) + arrow;
    return {int(std::ceil(std::max(line1, line2))), s.height};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeAppBarStyle& s = appBarStyle();
    const theme::CustomColor& palette = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString& tag = _bar.tag();
    if (_compact) {
      const QFont font = appBarFont(this, s.compactPx, QFont::Medium);
      const qreal lineH = QFontMetricsF(font).height();
      const qreal top = (height() - lineH) / 2;
      qreal x = 0;
      if (!tag.isEmpty()) {
        x += s.tagMarginLeft;
        paintTag(p, this, tag, {x, top + 1}, lineH - 2, palette.primary);
        x += tagWidth(this, tag) + s.tagMarginLeft;
      }
      const QString text = _bar.alias() + QLatin1Char(' ') + _bar.number();
      p.setFont(font);
      p.setPen(palette.primaryText);
      const qreal tw = QFontMetricsF(font).horizontalAdvance(text);
      p.drawText(QRectF(x, top, tw + 1, lineH), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
      if (_bar.switchAllowed()) {
        theme::paintIconGlyph(p, QRectF(x + tw + s.arrowGap, (height() - s.arrowPx) / 2, s.arrowPx, s.arrowPx),
                              TradeAppBar::kArrowGlyph, s.arrowPx, palette.primaryText);
      }
      return;
    }
    const QFont aliasFont = appBarFont(this, s.aliasPx);
    const QFont numberFont = appBarFont(this, s.numberPx, QFont::Bold);
    const qreal h1 = QFontMetricsF(aliasFont).height();
    const qreal h2 = QFontMetricsF(numberFont).height();
    const qreal top = (height() - h1 - h2) / 2;
    p.setPen(palette.primaryText);
    p.setFont(aliasFont);
    const qreal aliasW = QFontMetricsF(aliasFont).horizontalAdvance(_bar.alias());
    p.drawText(QRectF(0, top, aliasW + 1, h1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _bar.alias());
    paintTag(p, this, tag, {aliasW + s.tagMarginLeft, top}, h1, palette.primary);
    p.setPen(palette.primaryText);
    p.setFont(numberFont);
    const qreal numberW = QFontMetricsF(numberFont).horizontalAdvance(_bar.number());
    p.drawText(QRectF(0, top + h1, numberW + 1, h2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               _bar.number());
    if (_bar.switchAllowed()) {
      theme::paintIconGlyph(p, QRectF(numberW + s.arrowGap, top + h1 + (h2 - s.arrowPx) / 2, s.arrowPx, s.arrowPx),
                            TradeAppBar::kArrowGlyph, s.arrowPx, palette.primaryText);
    }
  }

  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (!_compact) (void)config::statistic::ClickEvents::switchTradeAccount().report();
    _bar.onAccountTap();
  }

private:
  TradeAppBar& _bar;
  bool _compact;
};

// The logo, opening the user's information when a user is signed in.
class LogoButton final : public QWidget {
public:
  explicit LogoButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tradeAppBarLogo"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _logo = new ui::Logo(theme::AppTheme::of(parent).color().primary, appBarStyle().logoSize, false, this);
    layout->addWidget(_logo);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (providers::UserManager::shared().user()) pushRoute(TradeAppBar::kUserInfoRoute);
  }

private:
  ui::Logo* _logo = nullptr;
};

}  // namespace

TradeAppBar::TradeAppBar(Options options, QWidget* parent) : QWidget(parent), _options(options) {
  setObjectName(QStringLiteral("tradeAppBar"));
  const theme::TradeAppBarStyle& s = appBarStyle();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _account = new AccountBlock(*this, _options.compact);
  if (_options.compact) {
    setFixedHeight(s.compactHeight);
    row->addWidget(_account);
    row->addStretch(1);
  } else {
    setFixedHeight(s.height);
    _logo = new LogoButton(this);
    row->addWidget(_logo);
    row->addSpacing(s.logoGap);
    row->addWidget(_account);
    row->addStretch(1);
    if (_options.showActions) {
      const auto icon = [&](char32_t glyph, const QString& route, const char* name) {
        auto* b = new ui::BadgeIcon({.icon = glyph,
                                     .count = 0,
                                     .onTap = [route] { pushRoute(route); },
                                     .size = s.actionIconPx,
                                     .margin = QMargins(0, 0, int(s.actionGap), 0)},
                                    this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
      };
      _search = icon(kSearchGlyph, kSearchRoute, "tradeAppBarSearch");
      _theme = icon(kThemeGlyph, kThemeRoute, "tradeAppBarTheme");
      _message = new MessageIcon(this);
      row->addWidget(_message);
    }
  }
  _account->setCursor(Qt::PointingHandCursor);
  providers::AccountManager::shared().listen(this, [this] { refresh(); });
  theme::AppTheme::repaintOnChange(this);
  refresh();
}

QSize TradeAppBar::preferredSize() { return {QWIDGETSIZE_MAX, appBarStyle().preferredHeight}; }

void TradeAppBar::setSwitchDisabled(bool disabled) {
  _options.switchDisabled = disabled;
  refresh();
}

void TradeAppBar::refresh() {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  const qsizetype count = accounts.accountList().size();
  const providers::AccountPtr& current = accounts.account();
  _alias = current && !current->accountAlias.isEmpty() ? current->accountAlias : QStringLiteral("未登录");
  _number = current && !current->accountNo.isEmpty() ? current->accountNo : QStringLiteral("0000");
  _tag.clear();
  if (current && current->accountType) {
    const QString description =
        providers::description(l10n::L10n::of(this), providers::accountTypeFromCode(current->accountType));
    _tag = description.left(2);
  }
  _switchAllowed = count > 1 && !_options.switchDisabled;
  _account->updateGeometry();
  _account->update();
}

void TradeAppBar::onAccountTap() {
  if (!_switchAllowed) return;
  async::spawn(showAccountSwitch(this));
}

void TradeAppBar::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().background);
}

}  // namespace qorvi::module::trade
