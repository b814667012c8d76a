#include "app/module/utils/function/ods_business.h"

#include "app/config/web_settings.h"
#include "app/module/utils/function/service_web_window.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::function {

using l10n::Msg;

QString OdsBusinessPath::path(OdsBusinessType type) {
  switch (type) {
    case OdsBusinessType::businessProcessing:
      return QStringLiteral("business/");
    case OdsBusinessType::depositMoney:
      return QStringLiteral("business/11001");
    case OdsBusinessType::withdrawMoney:
      return QStringLiteral("business/11002");
    case OdsBusinessType::moneyTransferIn:
      return QStringLiteral("business/11003");
    case OdsBusinessType::moneyInterestRate:
      return QStringLiteral("business/11021");
    case OdsBusinessType::stockInvestment:
      return QStringLiteral("business/19520/business_accept");
    case OdsBusinessType::specificInvestment:
      return QStringLiteral("business/19520/create_drip");
  }
  return {};
}

QString OdsBusinessPath::displayName(OdsBusinessType type) {
  switch (type) {
    case OdsBusinessType::businessProcessing:
      return l10n::L10n::text(Msg::function_business_processing);
    case OdsBusinessType::depositMoney:
      return l10n::L10n::text(Msg::function_cash_in);
    case OdsBusinessType::withdrawMoney:
      return l10n::L10n::text(Msg::function_cash_out);
    case OdsBusinessType::moneyTransferIn:
      return l10n::L10n::text(Msg::function_money_transfer_in);
    case OdsBusinessType::moneyInterestRate:
      return l10n::L10n::text(Msg::function_money_interest_rate);
    case OdsBusinessType::stockInvestment:
      return l10n::L10n::text(Msg::function_link_stock_invest);
    case OdsBusinessType::specificInvestment:
      return l10n::L10n::text(Msg::tradePage_tabBarInvest);
  }
  return {};
}

QString OdsBusinessPath::url(OdsBusinessType type, const QVariantMap& params) {
  QString address = config::WebSettings::odsPlatformUrl() + path(type);
  if (type == OdsBusinessType::specificInvestment) {
    address += QStringLiteral("?market=") + queryValue(params.value(QStringLiteral("market")).toString()) +
               QStringLiteral("&stockCode=") + queryValue(params.value(QStringLiteral("stockCode")).toString());
  }
  return address;
}

std::optional<OdsBusinessType> OdsBusinessPath::fromText(const QString& text) {
  static const QString prefix = QStringLiteral("OdsBusinessType.");
  return utils::enumByName<OdsBusinessType>(text.startsWith(prefix) ? text.mid(prefix.size()) : text);
}

QCoro::Task<void> OdsBusinessProcessorWindow::show(QWidget* /*context*/, OdsBusinessType type,
                                                   std::function<void()> onClose, QVariantMap params) {
  QCoro::Task<void> opening = openServiceWindow({.url = OdsBusinessPath::url(type, params),
                                                 .tag = OdsBusinessPath::path(type),
                                                 .title = OdsBusinessPath::displayName(type),
                                                 .canChangeTitle = false,
                                                 .onClose = std::move(onClose)});
  co_await std::move(opening);
}

}  // namespace qorvi::module::function
