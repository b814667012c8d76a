#include "app/module/_main/pages/trade/trade_asset_detail_page.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/svg_icon.h"
#include "app_theme/trade_asset_detail_style.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>

namespace qorvi::module::main2 {

namespace {

theme::TradeAssetDetailStyle detailStyle(const QWidget* w) {
  return theme::tradeAssetDetailStyles(theme::AppTheme::of(w)).page;
}

QFont detailFont(const QWidget* w, int px, QFont::Weight weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(px);
  f.setWeight(weight);
  return f;
}

const QString kNoFigure = QStringLiteral("--");

core::CurrencyType accountCurrency(const providers::AccountPtr& account) {
  return account ? core::currencyTypeFromText(account->currencyType) : core::CurrencyType::HKD;
}

// The money card's names by exact code: the pound is "GBP" here.
module::trade::CurrencyInfo detailCurrency(const QString& code, const QWidget* context) {
  if (code == u"GBP") return module::trade::currencyInfo(QStringLiteral("GNP"), context);
  if (code == u"GNP") return module::trade::currencyInfo(QString(), context);
  return module::trade::currencyInfo(code, context);
}

// A section title over its child.
class ContentBox final : public QWidget {
public:
  ContentBox(QWidget* child, QString title, QWidget* parent) : QWidget(parent), _title(std::move(title)) {
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(s.sectionTitleHeight), 0, 0);
    column->setSpacing(0);
    column->addWidget(child);
    theme::AppTheme::repaintOnChange(this);
  }
  void setTitle(const QString& title) {
    if (title == _title) return;
    _title = title;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    QPainter p(this);
    p.setFont(detailFont(this, s.sectionTitlePixelSize, QFont::Medium));
    p.setPen(s.titleFg);
    p.drawText(QRectF(0, 0, width(), s.sectionTitleHeight), Qt::AlignLeft | Qt::AlignVCenter, _title);
  }

private:
  QString _title;
};

// A thin line between the ring and the cards.
class Divider final : public QWidget {
public:
  explicit Divider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(detailStyle(this).dividerHeight));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), detailStyle(this).divider); }
};

// The pop-up's lines: HKD, CNY, USD with a line above the second and third,
// the current one highlighted.
class CurrencyLines final : public QWidget {
public:
  static constexpr std::array<core::CurrencyType, 3> kOrder{core::CurrencyType::HKD, core::CurrencyType::CNY,
                                                            core::CurrencyType::USD};

  CurrencyLines(core::CurrencyType current, std::function<void(core::CurrencyType)> onPick, QWidget* parent)
      : QWidget(parent), _current(current), _onPick(std::move(onPick)) {
    setObjectName(QStringLiteral("assetDetailCurrencyLines"));
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    setFixedSize(int(s.popupWidth), int(s.popupRowHeight * kOrder.size()));
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    QPainter p(this);
    p.setFont(detailFont(this, s.popupPixelSize));
    for (size_t i = 0; i < kOrder.size(); ++i) {
      const QRectF row(0, qreal(i) * s.popupRowHeight, width(), s.popupRowHeight);
      if (i > 0) p.fillRect(QRectF(0, row.top(), width(), 1), s.popupLine);
      p.setPen(kOrder[i] == _current ? s.popupCurrentFg : s.popupFg);
      p.drawText(row, Qt::AlignCenter, providers::currencyText(kOrder[i]));
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int row = int(event->position().y() / detailStyle(this).popupRowHeight);
    if (row >= 0 && row < int(kOrder.size())) _onPick(kOrder[size_t(row)]);
  }

private:
  core::CurrencyType _current;
  std::function<void(core::CurrencyType)> _onPick;
};

}  // namespace

QWidget* buildContentBox(QWidget* child, QWidget* context, const QString& title) {
  return new ContentBox(child, title, context);
}

QString assetDetailAmount(std::optional<double> value) {
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true, .withGroup = true}).format(value);
}

std::vector<std::vector<TotalAssetItem>> totalAssetRows(const providers::TradeMainAssets& m,
                                                        std::optional<double> liveMarketValue, bool margin,
                                                        bool loggedIn, const l10n::L10n& t) {
  const auto item = [loggedIn](QString caption, std::optional<double> value, const QString& after = QString()) {
    // Signed out every value is a bare "--"; a missing usage reads "--%".
    return TotalAssetItem{std::move(caption), loggedIn ? assetDetailAmount(value) + after : kNoFigure};
  };
  std::vector<std::vector<TotalAssetItem>> rows{
      {item(t.mineTab_largest_buy_power(), m.purchasingPower), item(t.tradeTab_cash(), m.ledgerBalance),
       item(t.tradeTab_frozen_cash(), m.cashOnHold)},
      {item(t.assetDetail_stockMarketValue(), liveMarketValue ? liveMarketValue : std::optional(m.mktValue))}};
  if (margin) {
    rows[1].push_back(item(t.assetDetail_creditLimit(), m.creditLimit));
    rows[1].push_back(item(t.assetDetail_marginValue(), m.marginableValue));
    rows[1].push_back(item(t.assetDetail_marginRisk(), m.marginRisk, QStringLiteral("%")));
    rows[1].push_back(item(t.assetDetail_marginLimit(), m.maxExposure));
  }
  return rows;
}

std::vector<module::trade::CurrencyBlock> assetDetailBlocks(const std::vector<providers::SubAssets>& subAssets,
                                                     const QWidget* context) {
  const l10n::L10n t = context ? l10n::L10n::of(context) : l10n::L10n::load(QLocale());
  std::vector<module::trade::CurrencyBlock> blocks;
  for (const providers::SubAssets& sub : subAssets) {
    if (!sub.ledgerBalance || *sub.ledgerBalance == 0) continue;
    const QString code = sub.currency.value_or(QString());
    const module::trade::CurrencyInfo info = detailCurrency(code, context);
    const auto entry = [](QString caption, std::optional<double> value) {
      return module::trade::CurrencyItem{std::move(caption), module::trade::CurrencyDisplayStatus::none, assetDetailAmount(value)};
    };
    blocks.push_back({.title = info.name + u' ' + code,
                      .code = code,
                      .iconPath = info.iconPath,
                      .items = {entry(t.tradeTab_cash(), sub.ledgerBalance),
                                entry(t.tradeTab_cash_can_carry(), sub.cashOnFlow),
                                entry(t.tradeTab_frozen_cash(), sub.cashOnHold),
                                entry(t.tradeTab_interest(), sub.accruedInterest)}});
  }
  return module::trade::_orderPrefer(std::move(blocks));
}

// The total-asset card: the title (the pop-up's trigger, a child) over two
// painted rows of captions and values in equal columns.
class TradeAssetDetailPage::TotalCard final : public QWidget {
public:
  explicit TotalCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("assetDetailTotalCard"));
    theme::AppTheme::repaintOnChange(this);
  }

  void setRows(std::vector<std::vector<TotalAssetItem>> rows) {
    if (rows == _rows) return;
    _rows = std::move(rows);
    update();
  }
  [[nodiscard]] QSize sizeHint() const override {
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    const qreal row = 2 * s.itemLineHeight + s.itemGap;
    return {0, int(s.cardTitleHeight + _rows.size() * (row + s.rowGap))};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    QPainter p(this);
    const QFont caption = detailFont(this, s.itemPixelSize);
    const QFont value = detailFont(this, s.itemPixelSize, QFont::Medium);
    qreal top = s.cardTitleHeight + s.rowGap / 2;
    for (const std::vector<TotalAssetItem>& row : _rows) {
      const qreal column = row.empty() ? 0 : qreal(width()) / qreal(row.size());
      for (size_t i = 0; i < row.size(); ++i) {
        const QRectF cell(qreal(i) * column, top, column, s.itemLineHeight);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter;
        p.setFont(caption);
        p.setPen(s.captionFg);
        p.drawText(cell, flags, QFontMetrics(caption).elidedText(row[i].caption, Qt::ElideRight, int(column) - 4));
        p.setFont(value);
        p.setPen(s.valueFg);
        p.drawText(cell.translated(0, s.itemLineHeight + s.itemGap), flags,
                   QFontMetrics(value).elidedText(row[i].value, Qt::ElideRight, int(column) - 4));
      }
      top += 2 * s.itemLineHeight + s.itemGap + s.rowGap;
    }
  }

private:
  std::vector<std::vector<TotalAssetItem>> _rows;
};

// The money card's body: "--", or the currency blocks one under another.
class TradeAssetDetailPage::MoneyBody final : public QWidget {
public:
  explicit MoneyBody(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("assetDetailMoney"));
    theme::AppTheme::repaintOnChange(this);
  }

  void setBlocks(std::vector<module::trade::CurrencyBlock> blocks, bool missing) {
    if (blocks == _blocks && missing == _missing) return;
    _blocks = std::move(blocks);
    _missing = missing;
    updateGeometry();
    update();
  }
  [[nodiscard]] QSize sizeHint() const override {
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    if (_missing) return {0, int(s.entryHeight)};
    return {0, int(_blocks.size() * blockHeight(s))};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeAssetDetailStyle s = detailStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_missing) {
      p.setFont(detailFont(this, s.entryPixelSize));
      p.setPen(s.valueFg);
      p.drawText(QRectF(0, 0, width(), s.entryHeight), Qt::AlignLeft | Qt::AlignVCenter, kNoFigure);
      return;
    }
    const QFont title = detailFont(this, s.blockTitlePixelSize, QFont::Medium);
    const QFont caption = detailFont(this, s.entryPixelSize);
    const QFont value = detailFont(this, s.entryPixelSize, QFont::DemiBold);
    const qreal left = qreal(width()) * s.leftShare / (s.leftShare + s.rightShare);
    qreal top = 0;
    for (const module::trade::CurrencyBlock& b : _blocks) {
      qreal x = 0;
      if (!b.iconPath.isEmpty()) {
        const QRectF icon(0, top + (s.blockHeaderHeight - s.blockIcon) / 2, s.blockIcon, s.blockIcon);
        theme::paintTintedSvg(p, icon, theme::assetFile(b.iconPath), QColor());
        x = s.blockIcon + s.blockIconGap;
      }
      p.setFont(title);
      p.setPen(s.titleFg);
      p.drawText(QRectF(x, top, width() - x, s.blockHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter, b.title);
      for (size_t i = 0; i < b.items.size() && i < 4; ++i) {
        // Cash and withdrawable cash on the left, frozen cash and interest on the right.
        const qreal cx = i < 2 ? 0 : left;
        const qreal cw = i < 2 ? left : width() - left;
        const QRectF cell(cx, top + s.blockHeaderHeight + qreal(i % 2) * s.entryHeight, cw, s.entryHeight);
        p.setFont(caption);
        p.setPen(s.captionFg);
        p.drawText(QRectF(cell.left(), cell.top(), s.captionWidth, cell.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   b.items[i].label);
        p.setFont(value);
        p.setPen(s.valueFg);
        p.drawText(cell.adjusted(s.captionWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(value).elidedText(b.items[i].value, Qt::ElideRight, int(cw - s.captionWidth)));
      }
      top += blockHeight(s);
    }
  }

private:
  [[nodiscard]] static qreal blockHeight(const theme::TradeAssetDetailStyle& s) {
    return s.blockHeaderHeight + 2 * s.entryHeight + s.blockGap;
  }

  std::vector<module::trade::CurrencyBlock> _blocks;
  bool _missing = true;
};

TradeAssetDetailPage::TradeAssetDetailPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tradeAssetDetailPage"));
  const theme::TradeAssetDetailStyle s = detailStyle(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _content = new QWidget;
  auto* column = new QVBoxLayout(_content);
  const int pad = int(s.padding);
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(int(s.sectionGap));
  _fan = new module::trade::FanShapeDetailWidget({}, {}, {.showTitle = true, .hidden = false}, _content);
  _divider = new Divider(_content);
  _totalCard = new TotalCard(_content);
  auto* title = new module::trade::ArrowTitle([](const QWidget* w) {
    const theme::TradeAssetDetailStyle s = detailStyle(w);
    return module::trade::ArrowTitle::Look{s.cardTitlePixelSize, s.cardTitleHeight, s.arrowSize, s.arrowGap, s.titleFg,
                                   s.captionFg};
  });
  _cardTitle = title;
  overlay::OverlayPopupOptions options;
  options.style.radius = s.popupRadius;
  options.style.backgroundColor = s.popupBg;
  QPointer<TradeAssetDetailPage> self(this);
  _popup = new overlay::OverlayPopup(
      title,
      [self](QWidget* parent, const std::function<void(bool)>& hide) -> QWidget* {
        const core::CurrencyType current = accountCurrency(providers::AccountManager::shared().account());
        return new CurrencyLines(current, [hide](core::CurrencyType chosen) {
          // Not awaited; the current currency reloads too.
          async::spawn(providers::TradeManager::shared().switchMainCurrency(chosen));
          hide(true);
        }, parent);
      },
      std::move(options), _totalCard);
  _popup->setObjectName(QStringLiteral("assetDetailCurrencyPopup"));
  _moneyBody = new MoneyBody(nullptr);
  _moneyBox = buildContentBox(_moneyBody, _content, l10n::L10n::of(this).tradeTab_my_money());
  column->addWidget(_fan);
  column->addWidget(_divider);
  column->addWidget(_totalCard);
  column->addWidget(_moneyBox);
  column->addStretch(1);
  scroll->setWidget(_content);
  // The page paints its own background, so a theme switch reaches it.
  scroll->viewport()->setAutoFillBackground(false);
  _content->setAutoFillBackground(false);
  outer->addWidget(scroll);
  const auto again = [this] { rebuild(); };
  state::watchNotifier(this, &providers::TradeManager::shared(), [again](state::ChangeNotifier&) { again(); });
  state::watchNotifier(this, &providers::AccountManager::shared(), [again](state::ChangeNotifier&) { again(); });
  l10n::L10nProvider::shared().listen(this, again);
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

void TradeAssetDetailPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), detailStyle(this).pageBg); }

QWidget* TradeAssetDetailPage::totalCard() const { return _totalCard; }
QWidget* TradeAssetDetailPage::moneyCard() const { return _moneyBody; }

void TradeAssetDetailPage::rebuild() {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  const providers::AccountPtr& account = accounts.account();
  _empty = account == nullptr;
  _content->setVisible(!_empty);
  if (_empty) {
    _rows.clear();
    _blocks.clear();
    return;
  }
  const l10n::L10n t = l10n::L10n::of(this);
  providers::TradeManager& trade = providers::TradeManager::shared();
  _loggedIn = accounts.isAccountLogin();
  // Asked first: the entry below is read by reference, and a look-up may
  // replace an entry that is not stored.
  const std::optional<double> live = trade.getCurrentAccountAssetInfo().mktValue;
  // By reference: the entry's orders and positions are not copied.
  static const providers::TradeInfo none;
  const providers::TradeInfo& info =
      _loggedIn ? trade.getTradeInfoByAccountNo(account->accountNo, accountCurrency(account)) : none;
  _fan->setData(info.assetRatioList, info.mainAssets, false);
  _totalTitle = t.quotes_profiles_brief_equal_all_asset() + u'(' +
                providers::currencyText(accountCurrency(account)) + u')';
  _cardTitle->setText(_totalTitle);
  _popup->setGeometry(QRect(QPoint(0, 0), _cardTitle->sizeHint()));
  static_cast<ContentBox*>(_moneyBox)->setTitle(t.tradeTab_my_money());
  _rows = totalAssetRows(info.mainAssets, live, account->accountType == u"2", _loggedIn, t);
  _totalCard->setRows(_rows);
  _totalCard->updateGeometry();
  _blocks = _loggedIn ? assetDetailBlocks(info.subAssetsList, this) : std::vector<module::trade::CurrencyBlock>{};
  _moneyBody->setBlocks(_blocks, !_loggedIn);
}

}  // namespace qorvi::module::main2
