#include "app/quote/protocol/message_req_cmd.h"

namespace qorvi::quote::MessageReqCmdConvert {

using core::MessageReqCmd;

int code(MessageReqCmd cmd) {
  switch (cmd) {
    case MessageReqCmd::heartBeat: return 0;
    case MessageReqCmd::subscribeSnapshot: return 1;
    case MessageReqCmd::unsubscribeSnapshot: return 2;
    case MessageReqCmd::subscribeTrade: return 3;
    case MessageReqCmd::unsubscribeTrade: return 4;
    case MessageReqCmd::subscribeTradeStatistics: return 28;
    case MessageReqCmd::unsubscribeTradeStatistics: return 29;
    case MessageReqCmd::subscribeOrder: return 5;
    case MessageReqCmd::unsubscribeOrder: return 6;
    case MessageReqCmd::subscribeTimeSharing: return 7;
    case MessageReqCmd::unsubscribeTimeSharing: return 8;
    case MessageReqCmd::subscribeKline: return 9;
    case MessageReqCmd::unsubscribeKline: return 10;
    case MessageReqCmd::subscribeBroker: return 12;
    case MessageReqCmd::unsubscribeBroker: return 13;
    case MessageReqCmd::subscribeTradingStatus: return 14;
    case MessageReqCmd::unsubscribeTradingStatus: return 15;
    case MessageReqCmd::subscribeCapitalFlow: return 16;
    case MessageReqCmd::unsubscribeCapitalFlow: return 17;
    case MessageReqCmd::subscribeExtendSnapshot: return 18;
    case MessageReqCmd::unsubscribeExtendSnapshot: return 19;
    case MessageReqCmd::subscribeIndexQuote: return 20;
    case MessageReqCmd::unsubscribeIndexQuote: return 21;
    case MessageReqCmd::subscribeVcmTrigger: return 22;
    case MessageReqCmd::unsubscribeVcmTrigger: return 23;
    case MessageReqCmd::subscribeIndustryRanking: return 24;
    case MessageReqCmd::unsubscribeIndustryRanking: return 25;
    case MessageReqCmd::subscribeHkStockRanking: return 26;
    case MessageReqCmd::unsubscribeHkStockRanking: return 27;
    case MessageReqCmd::subscribePlateRank: return 24;
    case MessageReqCmd::unsubscribePlateRank: return 25;
    case MessageReqCmd::subscribeStockRank: return 26;
    case MessageReqCmd::unsubscribeStockRank: return 27;
    case MessageReqCmd::subscribeStockStatus: return 30;
    case MessageReqCmd::unsubscribeStockStatus: return 31;
    case MessageReqCmd::subscribeWarrantQuote: return 34;
    case MessageReqCmd::unsubscribeWarrantQuote: return 35;
    case MessageReqCmd::subscribeMarketPremium: return 36;
    case MessageReqCmd::unsubscribeMarketPremium: return 37;
    case MessageReqCmd::subscribeBrokerStatistics: return 32;
    case MessageReqCmd::unsubscribeBrokerStatistics: return 33;
  }
  return -1;
}

QString codeText(MessageReqCmd cmd) { return QString::number(code(cmd)); }

}  // namespace qorvi::quote::MessageReqCmdConvert
