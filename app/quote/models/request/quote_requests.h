// What the client sends on a market socket: one compact JSON text frame per
// request, {"version":"1.0.0","token":…,"command":<code>, …the kind's keys}.
//
// Every kind is made with a subscribe flag that picks its subscribe or its
// unsubscribe command, and its token is computed right then (it carries the
// time the object was made, not the time it is sent). "timeMode" is read from
// the quote rights when the JSON is built, so a request made before a rights
// change and sent after it reports the new level.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "json/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::quote {

class BaseReqMsg {
public:
  virtual ~BaseReqMsg() = default;
  BaseReqMsg(const BaseReqMsg&) = default;
  BaseReqMsg& operator=(const BaseReqMsg&) = default;

  [[nodiscard]] const QString& version() const { return _version; }
  [[nodiscard]] MessageReqCmd command() const { return _command; }
  // False when no token could be made (no quote password in this deployment).
  [[nodiscard]] bool hasToken() const { return _token.has_value(); }
  [[nodiscard]] const QString& token() const;

  [[nodiscard]] Json toJson() const;
  // The text frame; "" when the request has no token and must not be sent.
  [[nodiscard]] QString toJsonString() const;

protected:
  explicit BaseReqMsg(MessageReqCmd command);
  // Appends the kind's keys after the envelope.
  virtual void writeFields(Json& json) const = 0;

private:
  QString _version;
  MessageReqCmd _command;
  std::optional<QString> _token;
};

// The kinds that carry a list of symbols of one market.
class QuoteBaseReq : public BaseReqMsg {
public:
  [[nodiscard]] const QStringList& symbols() const { return _symbols; }
  // `sh` for every mainland request, Shenzhen symbols included.
  [[nodiscard]] MarketType market() const { return _market; }
  // 1 when the market's quote level is delay, else 0 (read now).
  [[nodiscard]] int timeMode() const;

protected:
  QuoteBaseReq(MessageReqCmd command, MarketType market, QStringList symbols);
  void writeFields(Json& json) const override;

private:
  MarketType _market;
  QStringList _symbols;
};

class HeartBeatReq final : public BaseReqMsg {
public:
  HeartBeatReq();

protected:
  void writeFields(Json& json) const override;
};

#define QORVI_SYMBOL_REQUEST(Name)                                     \
  class Name final : public QuoteBaseReq {                             \
  public:                                                              \
    Name(bool subscribe, MarketType market, QStringList symbols);      \
  };

QORVI_SYMBOL_REQUEST(SnapshotSubscribe)
QORVI_SYMBOL_REQUEST(TradeSubscribe)
QORVI_SYMBOL_REQUEST(TradeStatisticsSubscribe)
QORVI_SYMBOL_REQUEST(OrderSubscribe)
QORVI_SYMBOL_REQUEST(BrokerSubscribe)
QORVI_SYMBOL_REQUEST(ExtendSnapshotReq)
QORVI_SYMBOL_REQUEST(IndexQuoteReq)
QORVI_SYMBOL_REQUEST(StockStatusReq)
QORVI_SYMBOL_REQUEST(WarrantQuoteReq)
QORVI_SYMBOL_REQUEST(MarketPremiumReq)

#undef QORVI_SYMBOL_REQUEST

class TimeSharingSubscribe final : public QuoteBaseReq {
public:
  TimeSharingSubscribe(bool subscribe, MarketType market, QStringList symbols, TrendType trendType = TrendType::day);
  [[nodiscard]] TrendType trendType() const { return _trendType; }

protected:
  void writeFields(Json& json) const override;

private:
  TrendType _trendType;
};

class KlineSubscribe final : public QuoteBaseReq {
public:
  KlineSubscribe(bool subscribe, MarketType market, QStringList symbols,
                 AdjustedMode adjustMode = AdjustedMode::forward, KlineType klineType = KlineType::min1);
  [[nodiscard]] AdjustedMode adjustMode() const { return _adjustMode; }
  [[nodiscard]] KlineType klineType() const { return _klineType; }

protected:
  void writeFields(Json& json) const override;

private:
  AdjustedMode _adjustMode;
  KlineType _klineType;
};

// The trading sessions of a whole market: "timeMode" only.
class TradingStatusReq final : public BaseReqMsg {
public:
  TradingStatusReq(bool subscribe, MarketType market);
  [[nodiscard]] MarketType market() const { return _market; }

protected:
  void writeFields(Json& json) const override;

private:
  MarketType _market;
};

// Kinds that name one symbol and no "timeMode".
class CapitalFlowReq final : public BaseReqMsg {
public:
  CapitalFlowReq(bool subscribe, QString symbol);
  [[nodiscard]] const QString& symbol() const { return _symbol; }

protected:
  void writeFields(Json& json) const override;

private:
  QString _symbol;
};

class BrokerStatisticsReq final : public BaseReqMsg {
public:
  BrokerStatisticsReq(bool subscribe, QString symbol);
  [[nodiscard]] const QString& symbol() const { return _symbol; }

protected:
  void writeFields(Json& json) const override;

private:
  QString _symbol;
};

class IndustryRankingReq final : public BaseReqMsg {
public:
  IndustryRankingReq(bool subscribe, int sum = 3, int type = 0);
  [[nodiscard]] int sum() const { return _sum; }
  [[nodiscard]] int type() const { return _type; }

protected:
  void writeFields(Json& json) const override;

private:
  int _sum;
  int _type;
};

// The HK stock ranking.
class StockRankingReq final : public BaseReqMsg {
public:
  explicit StockRankingReq(bool subscribe, int number = 20);
  [[nodiscard]] int number() const { return _number; }

protected:
  void writeFields(Json& json) const override;

private:
  int _number;
};

// The US plate ranking (shares the industry ranking's codes).
class PlateRankReq final : public BaseReqMsg {
public:
  PlateRankReq(bool subscribe, int sum = 5, MarketPlateType type = MarketPlateType::industry,
               StockSortType sortType = StockSortType::desc);
  [[nodiscard]] int sum() const { return _sum; }
  [[nodiscard]] MarketPlateType type() const { return _type; }
  [[nodiscard]] StockSortType sortType() const { return _sortType; }

protected:
  void writeFields(Json& json) const override;

private:
  int _sum;
  MarketPlateType _type;
  StockSortType _sortType;
};

// The US stock ranking (shares the HK stock ranking's codes).
class StockRankReq final : public BaseReqMsg {
public:
  StockRankReq(bool subscribe, int sum = 10, USStockRankType type = USStockRankType::conceptCn,
               StockSortType sortType = StockSortType::desc);
  [[nodiscard]] int sum() const { return _sum; }
  [[nodiscard]] USStockRankType type() const { return _type; }
  [[nodiscard]] StockSortType sortType() const { return _sortType; }

protected:
  void writeFields(Json& json) const override;

private:
  int _sum;
  USStockRankType _type;
  StockSortType _sortType;
};

}  // namespace qorvi::quote
