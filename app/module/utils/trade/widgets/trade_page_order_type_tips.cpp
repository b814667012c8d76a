#include "app/module/utils/trade/widgets/trade_page_order_type_tips.h"

#include "app/module/utils/trade/dialogs/not_remind_tick.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/order_entry_style.h"
#include "app_theme/svg_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::trade {

using tables::OrderType;

namespace {

const theme::OrderTypeTipsStyle& orderTypeTipsStyle() {
  static const theme::OrderTypeTipsStyle s;
  return s;
}

QString tipsAccountNo() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? account->accountNo : QString();
}

// The warning picture, tinted by the theme.
class TipsWarningIcon final : public QWidget {
public:
  explicit TipsWarningIcon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orderTypeTipsIcon"));
    setFixedSize(int(orderTypeTipsStyle().iconSize), int(orderTypeTipsStyle().iconSize));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const theme::OrderTypeTipsStyle& s = orderTypeTipsStyle();
    theme::paintTintedSvg(p, QRectF(rect()), theme::assetFile(QStringLiteral("assets/images/tip_error.svg")),
                          theme::AppTheme::of(this).isLight() ? s.iconLight : s.iconDark);
  }
};

}  // namespace

QString TradePageOrderTypeTips::preferenceKey(const QString& accountNo, OrderType orderType) {
  QString prefix;
  if (orderType == OrderType::MO) prefix = QStringLiteral("tradeMarketOrderTips");
  if (orderType == OrderType::AO) prefix = QStringLiteral("tradeAuctionOrderTips");
  return prefix + QLatin1Char('_') + accountNo;
}

bool TradePageOrderTypeTips::isNotRemind(const QString& accountNo, OrderType orderType) {
  return readNotRemind(preferenceKey(accountNo, orderType));
}

QCoro::Task<bool> TradePageOrderTypeTips::show(QWidget* context, OrderType orderType) {
  const QString accountNo = tipsAccountNo();
  if (isNotRemind(accountNo, orderType)) co_return true;
  auto* content = new TradePageOrderTypeTips(orderType, accountNo);
  ui::PcPopTipsOptions options;
  options.showCancel = false;
  options.showOk = false;
  auto asking = ui::ConsultDialog::showPCPopTips(context, content, theme::AppTheme::of(context), QString(),
                                                 l10n::L10n::of(context).tradePage_tips(), std::move(options));
  const std::optional<bool> result = co_await std::move(asking);
  co_return result.value_or(false);
}

TradePageOrderTypeTips::TradePageOrderTypeTips(OrderType orderType, QString accountNo, QWidget* parent)
    : QWidget(parent), _orderType(orderType), _accountNo(std::move(accountNo)) {
  const theme::OrderTypeTipsStyle& s = orderTypeTipsStyle();
  const l10n::L10n texts = l10n::L10n::of(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  setObjectName(QStringLiteral("orderTypeTips"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(int(s.gap));

  auto* head = new QHBoxLayout;
  head->setSpacing(int(s.iconGap));
  head->addWidget(new TipsWarningIcon(this), 0, Qt::AlignTop);
  auto* title = new QLabel(this->title(), this);
  title->setObjectName(QStringLiteral("orderTypeTipsTitle"));
  title->setWordWrap(true);
  QFont tf = title->font();
  tf.setPixelSize(s.titlePx);
  tf.setWeight(QFont::DemiBold);
  title->setFont(tf);
  head->addWidget(title, 1);
  column->addLayout(head);

  auto* body = new QLabel(this);
  body->setObjectName(QStringLiteral("orderTypeTipsContent"));
  body->setWordWrap(true);
  body->setTextFormat(Qt::RichText);
  body->setText(QStringLiteral("<p style=\"line-height:%1%;margin:0\" align=\"justify\">%2</p>")
                    .arg(qRound(s.lineHeight * 100))
                    .arg(content().toHtmlEscaped()));
  QFont bf = body->font();
  bf.setPixelSize(s.contentPx);
  body->setFont(bf);
  column->addWidget(body);
  for (QLabel* l : {title, body}) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, theme.color().primaryText);
    l->setPalette(pal);
  }

  auto* foot = new QHBoxLayout;
  foot->setSpacing(int(s.buttonGap));
  _tickRow = new NotRemindTick({.textColor = theme.color().secondaryText}, [this] { toggleTick(); }, this);
  foot->addWidget(_tickRow, 1);
  _cancel = new ui::QORVButton({.text = texts.tradeTab_cancel(),
                                .textColor = ui::ThemedColor::named(theme::ColorType::primaryText),
                                .fontSize = s.buttonPx,
                                .backgroundColor = ui::ThemedColor::fixed(Qt::transparent),
                                .border = ui::QORVButton::Border{ui::ThemedColor::named(theme::ColorType::primaryDivider), 1},
                                .width = s.buttonWidth,
                                .height = s.buttonHeight,
                                .onTap = [this] { finish(false); }},
                               this);
  _continue = new ui::QORVButton({.text = texts.tradePage_continue(),
                                  .textColor = ui::ThemedColor::fixed(theme::onFillStyle().ink),
                                  .fontSize = s.buttonPx,
                                  .backgroundColor = ui::ThemedColor::named(theme::ColorType::primary),
                                  .width = s.buttonWidth,
                                  .height = s.buttonHeight,
                                  .onTap = [this] { finish(true); }},
                                 this);
  _cancel->setObjectName(QStringLiteral("orderTypeTipsCancel"));
  _continue->setObjectName(QStringLiteral("orderTypeTipsContinue"));
  for (ui::QORVButton* b : {_cancel, _continue}) {
    b->setFocusPolicy(Qt::StrongFocus);
    foot->addWidget(b);
  }
  column->addLayout(foot);
}

QString TradePageOrderTypeTips::title() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return _orderType == OrderType::AO ? texts.tradePage_auction_order_tips_title() : texts.tradePage_market_order_tips_title();
}

QString TradePageOrderTypeTips::content() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return _orderType == OrderType::AO ? texts.tradePage_auction_order_tips_content()
                                     : texts.tradePage_market_order_tips_content();
}

void TradePageOrderTypeTips::toggleTick() {
  _ticked = !_ticked;
  static_cast<NotRemindTick*>(_tickRow)->setOn(_ticked);
  // Saved at once: the choice stands even when the user then cancels.
  writeNotRemind(preferenceKey(_accountNo, _orderType), _ticked);
}

void TradePageOrderTypeTips::finish(bool result) {
  const ui::DialogContext dialog = ui::DialogContext::of(this);
  if (dialog.isActive()) dialog.pop(result);
}

void TradePageOrderTypeTips::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Continue holds the focus first, once the dialog has settled its own.
  QTimer::singleShot(0, _continue, [b = _continue] { b->setFocus(Qt::OtherFocusReason); });
}

void TradePageOrderTypeTips::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (_cancel->hasFocus()) {
        _cancel->press();
      } else if (_continue->hasFocus()) {
        _continue->press();
      }
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace qorvi::module::trade
