#include "app/module/utils/trade/dialogs/b_stock_trade_risk_dialog.h"

#include "app/module/utils/trade/dialogs/not_remind_tick.h"
#include "app/config/deployment_settings.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_form_style.h"
#include "async/spawn.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::trade {

namespace {

QString currentAccountNo() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? account->accountNo : QString();
}

QString paragraph(const QString& html, qreal lineHeight) {
  return QStringLiteral("<p style=\"line-height:%1%;margin:0\">%2</p>").arg(qRound(lineHeight * 100)).arg(html);
}

}  // namespace

QUrl BStockTradeRiskDialog::shanghaiUrl() {
  return QUrl(config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::sseInvestorEducationUrl));
}

QUrl BStockTradeRiskDialog::shenzhenUrl() {
  return QUrl(config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::szseInvestorEducationUrl));
}

bool BStockTradeRiskDialog::isNotRemind(const QString& accountNo) { return readNotRemind(remindKey(accountNo)); }

BStockTradeRiskDialog::BStockTradeRiskDialog(QORVDialogType dialogType, QString accountNo, Links links, QWidget* parent)
    : QWidget(parent), _dialogType(dialogType), _accountNo(std::move(accountNo)), _linkOpeners(std::move(links)) {
  const l10n::L10n texts = l10n::L10n::of(this);
  const auto& st = theme::tradeFormStyles(this).bStockRisk;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const auto label = [this](const QString& text, int px, int weight, const QColor& colour) {
    auto* l = new QLabel(text, this);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
  };
  column->addWidget(label(texts.bStockTrade_risk_tips_title(), st.titlePixelSize, st.titleWeight, st.titleFg));
  column->addSpacing(int(st.gap));
  QLabel* para1 = label(paragraph(texts.bStockTrade_risk_tips_para1().toHtmlEscaped(), st.paraLineHeight),
                        st.bodyPixelSize, 400, st.bodyFg);
  para1->setTextFormat(Qt::RichText);
  column->addWidget(para1);
  column->addSpacing(int(st.gap));

  // One run of text with the two links.
  const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:none\">%3</a>");
  const QString linkColour = st.linkFg.name(QColor::HexRgb);
  const auto lines = [](QString text) { return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br/>")); };
  QString html = paragraph(lines(texts.bStockTrade_risk_tips_para2()), st.introLineHeight);
  html += paragraph(lines(texts.bStockTrade_risk_tips_pre_sh_text()) +
                        link.arg(QStringLiteral("sh"), linkColour, lines(texts.bStockTrade_risk_tips_sh_text())) +
                        lines(texts.bStockTrade_risk_tips_pre_sz_text()) +
                        link.arg(QStringLiteral("sz"), linkColour, lines(texts.bStockTrade_risk_tips_sz_text())),
                    st.paraLineHeight);
  _links = label(html, st.bodyPixelSize, 400, st.bodyFg);
  _links->setTextFormat(Qt::RichText);
  _links->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  _links->setOpenExternalLinks(false);
  connect(_links, &QLabel::linkActivated, this, &BStockTradeRiskDialog::openLink);
  column->addWidget(_links);

  if (_dialogType == QORVDialogType::confirm) {
    column->addSpacing(int(st.tickTop));
    _tick = new NotRemindTick({.box = st.tickBox, .icon = st.tickIcon, .gap = st.tickGap,
                               .pixelSize = st.tickPixelSize, .textColor = st.tickFg},
                              [this] { onNotRemindRadioSelect(); }, this);
    column->addWidget(_tick);
  }
}

void BStockTradeRiskDialog::onNotRemindRadioSelect() {
  _notRemind = !_notRemind;
  if (_tick) static_cast<NotRemindTick*>(_tick)->setOn(_notRemind);
  writeNotRemind(remindKey(_accountNo), _notRemind);
}

void BStockTradeRiskDialog::openLink(const QString& which) {
  const QUrl url = which == QLatin1String("sh") ? shanghaiUrl() : shenzhenUrl();
  Links openers = _linkOpeners;
  if (!openers.canLaunch) openers.canLaunch = &canLaunchUrl;
  if (!openers.launch) openers.launch = &launchUrl;
  async::spawn([openers, url]() -> QCoro::Task<> {
    if (!url.isValid() || url.isEmpty()) co_return;
    QCoro::Task<bool> asking = openers.canLaunch(url);
    if (!co_await std::move(asking)) co_return;
    QCoro::Task<bool> opening = openers.launch(url);
    (void)co_await std::move(opening);
  });
}

QCoro::Task<bool> BStockTradeRiskDialog::show(QWidget* context, QORVDialogType dialogType, Links links) {
  const QString accountNo = currentAccountNo();
  if (dialogType == QORVDialogType::confirm && isNotRemind(accountNo)) co_return true;
  const qreal width = theme::tradeFormStyles(context).bStockRisk.maxWidth;
  const qreal actionWidth = theme::tradeFormStyles(context).bStockRisk.actionWidth;
  ui::ShowDialogOptions options;
  options.barrierDismissible = false;
  options.name = QStringLiteral("b_stock_trade_risk");
  ui::DialogBuilder builder = [dialogType, accountNo, links, width, actionWidth](QWidget* parent,
                                                                                 ui::DialogContext dialog) -> QWidget* {
    const l10n::L10n texts = l10n::L10n::of(parent);
    const auto action = [dialog, actionWidth](QString text, bool result, ui::QORVDialogActionType type, qreal order) {
      ui::QORVDialogAction::Options o;
      o.type = type;
      o.text = std::move(text);
      o.width = actionWidth;
      o.order = order;
      o.autofocus = result;
      o.onPressed = [dialog, result] { dialog.pop(result); };
      return new ui::QORVDialogAction(std::move(o));
    };
    ui::QORVDialogOptions d;
    d.type = ui::DialogActionType::tips;
    d.width = width;
    d.showCancel = false;
    d.showClose = false;
    d.contentChild = new BStockTradeRiskDialog(dialogType, accountNo, links);
    if (dialogType == QORVDialogType::confirm) {
      d.actions = {action(texts.selfTab_listDeleteCancel(), false, ui::QORVDialogActionType::cancel, 2),
                   action(texts.ipo_balance_confirm_continue(), true, ui::QORVDialogActionType::primary, 1)};
    } else {
      d.actions = {action(texts.self_select_tab_confirm(), true, ui::QORVDialogActionType::primary, 1)};
    }
    return new ui::QORVDialog(std::move(d), parent);
  };
  const QVariant result = co_await ui::showDialog(context, std::move(builder), options);
  co_return result.typeId() == QMetaType::Bool && result.toBool();
}

}  // namespace qorvi::module::trade
