// Push frames to quote models. Each converter decodes the whole frame as the
// message of its kind, checks the fields it needs, writes what it learns into
// the quote cache and returns the result, or nothing when it cannot. Errors
// are logged with the converter's prefix and give nothing, except for the two
// ranking decoders of the Hong Kong and mainland sockets, which throw.
//
// One message object per kind is reused for every frame of that kind (this
// thread), so a push allocates no message; a text form of a message is built
// only when its log record would be written.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/message/dispatcher.h"
#include "app/quote/models/broker_models.h"
#include "app/quote/models/capital_models.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/market_status_models.h"
#include "app/quote/models/order_model.h"
#include "app/quote/models/premium_models.h"
#include "app/quote/models/ranking_models.h"
#include "app/quote/models/security_static_info.h"
#include "app/quote/models/snapshot_before.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/models/trade_model.h"

#include <QByteArrayView>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

// A snapshot-type push: the cached snapshot after it, and the one from before.
struct SnapshotPair {
  std::shared_ptr<SnapshotModel> updated;
  SnapshotBefore before;
};

namespace PBConverter {

// By the socket's market: Hong Kong, US, or mainland for `sh` and `sz`; any
// other market is logged and gives nothing.
std::optional<SnapshotPair> decodeSnapshot(QByteArrayView bytes, MarketType market);
std::optional<SnapshotPair> decodeExtendSnapshot(QByteArrayView bytes, MarketType market);
std::optional<SnapshotPair> decodeIndexQuote(QByteArrayView bytes, MarketType market);
std::optional<TradeModel> decodeTradeData(QByteArrayView bytes, MarketType market);
std::optional<OrderModel> decodeOrderData(QByteArrayView bytes, MarketType market);
std::optional<TimeSharingModel> decodeTimeSharing(QByteArrayView bytes, MarketType market);
std::optional<KlineModel> decodeKline(QByteArrayView bytes, MarketType market);
std::shared_ptr<SecurityStaticInfo> decodeStockStatus(QByteArrayView bytes, MarketType market);

// One layout on every socket.
std::optional<CapitalFlowModel> decodeCapitalFlowData(QByteArrayView bytes);
std::optional<BrokerListModel> decodeBrokerList(QByteArrayView bytes);
std::shared_ptr<BrokerStatistics> decodeBrokerStatistics(QByteArrayView bytes);
std::optional<std::vector<TradeStatisticsModel>> decodeTradeStatistics(QByteArrayView bytes);
std::optional<TradingStatusMap> decodeTradingStatus(QByteArrayView bytes);
std::shared_ptr<MarketPremiumModel> decodeMarketPremium(QByteArrayView bytes);
// Hong Kong layout; stored in the ranking caches. Throw on a malformed frame.
StockRankingListModel decodeStockRankingList(QByteArrayView bytes);
IndustryRankingListModel decodeIndustryRankingList(QByteArrayView bytes);
// The server reply's text form.
std::optional<QString> decodeResponse(QByteArrayView bytes);
// The same check of the reply without its text form (logged only when the
// log is verbose); false, with the error logged, when it does not parse.
bool readResponse(QByteArrayView bytes);

// The push code (field 1) of a frame, read by scanning the frame's fields
// (every other field skipped, the last field 1 wins) rather than parsing it
// as a message. Nothing when the frame has no field 1; a frame that would not
// parse as a message is logged and gives nothing.
std::optional<QString> decodeBaseProtocol(QByteArrayView bytes);
// The same, as a view of the frame's own bytes (valid while the frame is).
std::optional<QByteArrayView> protocolOf(QByteArrayView bytes);

// The code when it is the frame's first field, as the server always sends
// it: read without walking the rest of the frame. A frame read this way is
// then decoded inside a FirstFieldScope, whose full decode checks the rest:
// when the frame does not parse, or a later field 1 names another code (the
// last one counts), the decode throws FirstFieldRefuted before anything is
// merged or delivered, and the caller reads the frame with protocolOf.
std::optional<QByteArrayView> leadingProtocol(QByteArrayView bytes);
struct FirstFieldRefuted {};
class FirstFieldScope {
public:
  explicit FirstFieldScope(QByteArrayView code);
  ~FirstFieldScope();
  FirstFieldScope(const FirstFieldScope&) = delete;
  FirstFieldScope& operator=(const FirstFieldScope&) = delete;

private:
  QByteArrayView _code;
  const QByteArrayView* _outer;
};

}  // namespace PBConverter

namespace HKPBConverter {
std::optional<SnapshotPair> decodeSnapshot(QByteArrayView bytes);
std::optional<SnapshotPair> decodeExtendSnapshot(QByteArrayView bytes);
std::optional<SnapshotPair> decodeIndexQuote(QByteArrayView bytes);
// The warrant layout is Hong Kong's on every socket.
std::optional<SnapshotPair> decodeWarrantQuote(QByteArrayView bytes);
std::optional<TradeModel> decodeTradeData(QByteArrayView bytes);
std::optional<OrderModel> decodeOrderData(QByteArrayView bytes);
std::optional<TimeSharingModel> decodeTimeSharing(QByteArrayView bytes);
std::optional<KlineModel> decodeKline(QByteArrayView bytes);
std::shared_ptr<SecurityStaticInfo> decodeStockStatus(QByteArrayView bytes);
}  // namespace HKPBConverter

namespace HSPBConverter {
std::optional<SnapshotPair> decodeSnapshot(QByteArrayView bytes);
std::optional<SnapshotPair> decodeExtendSnapshot(QByteArrayView bytes);
std::optional<SnapshotPair> decodeIndexQuote(QByteArrayView bytes);
std::optional<TradeModel> decodeTradeData(QByteArrayView bytes);
std::optional<OrderModel> decodeOrderData(QByteArrayView bytes);
std::optional<TimeSharingModel> decodeTimeSharing(QByteArrayView bytes);
std::optional<KlineModel> decodeKline(QByteArrayView bytes);
std::shared_ptr<SecurityStaticInfo> decodeStockStatus(QByteArrayView bytes);
}  // namespace HSPBConverter

namespace USPBConverter {
std::optional<SnapshotPair> decodeSnapshot(QByteArrayView bytes);
std::optional<SnapshotPair> decodeExtendSnapshot(QByteArrayView bytes);
std::optional<SnapshotPair> decodeIndexQuote(QByteArrayView bytes);
std::optional<TradeModel> decodeTradeData(QByteArrayView bytes);
std::optional<OrderModel> decodeOrderData(QByteArrayView bytes);
std::optional<TimeSharingModel> decodeTimeSharing(QByteArrayView bytes);
std::optional<KlineModel> decodeKline(QByteArrayView bytes);
std::shared_ptr<SecurityStaticInfo> decodeStockStatus(QByteArrayView bytes);
// Rows go into the cached snapshots; the message names the list.
std::optional<StockRankMessage> decodeStockRankList(QByteArrayView bytes);
std::optional<PlateRankMessage> decodePlateRankList(QByteArrayView bytes);
}  // namespace USPBConverter

}  // namespace qorvi::quote
