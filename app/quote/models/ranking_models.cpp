#include "app/quote/models/ranking_models.h"

#include "app/quote/models/model_json.h"
#include "app/quote/models/model_record.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "storage/type_adapter.h"

namespace qorvi::quote {

namespace mj = model_json;
using app_core::Failure;
using app_core::Success;

namespace {

// Reads every row record of a list value with `readRow`; nothing when the value
// is not a list or one element is not a sound row record.
template <typename Row, typename ReadRow>
std::optional<std::vector<Row>> readRows(const record::Value& v, ReadRow readRow, bool& sound) {
  if (v.tag == record::Tag::null) return std::nullopt;
  if (v.tag != record::Tag::list) {
    sound = false;
    return std::nullopt;
  }
  std::vector<Row> rows;
  rows.reserve(v.items.size());
  for (const record::Value& item : v.items) {
    std::optional<Row> row = item.tag == record::Tag::record ? readRow(item.record) : std::nullopt;
    if (!row) {
      sound = false;
      return std::nullopt;
    }
    rows.push_back(std::move(*row));
  }
  return rows;
}

template <typename Row, typename WriteRow>
void writeRows(record::Writer& w, const std::optional<std::vector<Row>>& rows, WriteRow writeRow) {
  if (!rows) {
    w.null();
    return;
  }
  std::vector<QByteArray> records;
  records.reserve(rows->size());
  for (const Row& row : *rows) records.push_back(writeRow(row));
  w.recordList(records);
}

}  // namespace

// --- Pushes ---

IndustryRankingListModel IndustryRankingListModel::fromRanking(
    const google::protobuf::RepeatedPtrField<pb::hk::IndustryRank>& rows, const QString& protocol, qint64 sum,
    qint64 type) {
  IndustryRankingListModel m;
  m.protocol = protocol;
  m.sum = sum;
  m.type = type;
  m.list.emplace();
  m.list->reserve(static_cast<std::size_t>(rows.size()));
  for (const pb::hk::IndustryRank& row : rows) {
    m.list->push_back(IndustryModel{QString::fromStdString(row.symbol()), QString::fromStdString(row.name()),
                                    row.changerate(), QString::fromStdString(row.topstockname()),
                                    row.topstockchangerate(), row.topstockchange(),
                                    QString::fromStdString(row.topstocksymbol())});
  }
  return m;
}

StockRankingListModel StockRankingListModel::fromRanking(const google::protobuf::RepeatedPtrField<pb::hk::Ranking>& rows,
                                                         const QString& protocol) {
  StockRankingListModel m;
  m.protocol = protocol;
  m.list.emplace();
  m.list->reserve(static_cast<std::size_t>(rows.size()));
  for (const pb::hk::Ranking& row : rows) {
    m.list->push_back(StockModel{QString::fromStdString(row.symbol()), QString::fromStdString(row.name()),
                                 row.last(), row.changerate()});
  }
  return m;
}

// --- Disk records ---

QByteArray IndustryModelAdapter::write(const IndustryModel& m) {
  record::Writer w;
  w.count(7);
  w.index(0);
  w.text(m.symbol);
  w.index(1);
  w.text(m.name);
  w.index(2);
  w.real(m.changeRate);
  w.index(3);
  w.text(m.topStockName);
  w.index(4);
  w.real(m.topStockChangeRate);
  w.index(5);
  w.real(m.topStockChange);
  w.index(6);
  w.text(m.topStockSymbol);
  return w.take();
}

std::optional<IndustryModel> IndustryModelAdapter::read(QByteArrayView bytes) {
  IndustryModel m;
  const bool ok = record::readPairs(bytes, [&](int index, record::Value& v) {
    switch (index) {
      case 0: m.symbol = v.asText(); break;
      case 1: m.name = v.asText(); break;
      case 2: m.changeRate = v.asReal(); break;
      case 3: m.topStockName = v.asText(); break;
      case 4: m.topStockChangeRate = v.asReal(); break;
      case 5: m.topStockChange = v.asReal(); break;
      case 6: m.topStockSymbol = v.asText(); break;
      default: break;
    }
    return true;
  });
  return ok ? std::optional(std::move(m)) : std::nullopt;
}

QByteArray IndustryRankingListModelAdapter::write(const IndustryRankingListModel& m) {
  record::Writer w;
  w.count(4);
  w.index(0);
  w.text(m.protocol);
  w.index(1);
  w.integer(m.type);
  w.index(2);
  w.integer(m.sum);
  w.index(3);
  writeRows(w, m.list, &IndustryModelAdapter::write);
  return w.take();
}

std::optional<IndustryRankingListModel> IndustryRankingListModelAdapter::read(QByteArrayView bytes) {
  IndustryRankingListModel m;
  bool sound = true;
  const bool ok = record::readPairs(bytes, [&](int index, record::Value& v) {
    switch (index) {
      case 0: m.protocol = v.asText(); break;
      case 1: m.type = v.asInteger(); break;
      case 2: m.sum = v.asInteger(); break;
      case 3: m.list = readRows<IndustryModel>(v, &IndustryModelAdapter::read, sound); break;
      default: break;
    }
    return sound;
  });
  return ok ? std::optional(std::move(m)) : std::nullopt;
}

QByteArray StockModelAdapter::write(const StockModel& m) {
  record::Writer w;
  w.count(4);
  w.index(0);
  w.text(m.symbol);
  w.index(1);
  w.text(m.name);
  w.index(2);
  w.real(m.last);
  w.index(3);
  w.real(m.changeRate);
  return w.take();
}

std::optional<StockModel> StockModelAdapter::read(QByteArrayView bytes) {
  StockModel m;
  const bool ok = record::readPairs(bytes, [&](int index, record::Value& v) {
    switch (index) {
      case 0: m.symbol = v.asText(); break;
      case 1: m.name = v.asText(); break;
      case 2: m.last = v.asReal(); break;
      case 3: m.changeRate = v.asReal(); break;
      default: break;
    }
    return true;
  });
  return ok ? std::optional(std::move(m)) : std::nullopt;
}

QByteArray StockRankingListModelAdapter::write(const StockRankingListModel& m) {
  record::Writer w;
  w.count(2);
  w.index(0);
  w.text(m.protocol);
  w.index(1);
  writeRows(w, m.list, &StockModelAdapter::write);
  return w.take();
}

std::optional<StockRankingListModel> StockRankingListModelAdapter::read(QByteArrayView bytes) {
  StockRankingListModel m;
  bool sound = true;
  const bool ok = record::readPairs(bytes, [&](int index, record::Value& v) {
    switch (index) {
      case 0: m.protocol = v.asText(); break;
      case 1: m.list = readRows<StockModel>(v, &StockModelAdapter::read, sound); break;
      default: break;
    }
    return sound;
  });
  return ok ? std::optional(std::move(m)) : std::nullopt;
}

storage::Status IndustryRankingListModelAdapter::registerAdapter() {
  return storage::registerAdapter<IndustryRankingListModel>(
      kTypeId, [](const IndustryRankingListModel& m) { return write(m); }, [](QByteArrayView b) { return read(b); });
}

storage::Status IndustryModelAdapter::registerAdapter() {
  return storage::registerAdapter<IndustryModel>(
      kTypeId, [](const IndustryModel& m) { return write(m); }, [](QByteArrayView b) { return read(b); });
}

storage::Status StockRankingListModelAdapter::registerAdapter() {
  return storage::registerAdapter<StockRankingListModel>(
      kTypeId, [](const StockRankingListModel& m) { return write(m); }, [](QByteArrayView b) { return read(b); });
}

storage::Status StockModelAdapter::registerAdapter() {
  return storage::registerAdapter<StockModel>(
      kTypeId, [](const StockModel& m) { return write(m); }, [](QByteArrayView b) { return read(b); });
}

// --- HTTP family ---

StrictResult<PlateListModel> PlateListModel::fromJson(const Json& map) {
  StrictReader r(map);
  PlateListModel m;
  m.symbol = r.requiredText("symbol");
  m.name = r.text("name");
  m.amount = r.number("amount");
  m.amplitude = r.number("amplitude");
  m.change = r.number("change");
  m.changeRate = r.number("changeRate");
  m.last = r.number("last");
  m.preClose = r.number("preClose");
  m.time = r.text("time");
  m.topStockChangeRate = r.number("topStockChangeRate");
  m.topStockName = r.text("topStockName");
  m.topStockSymbol = r.text("topStockSymbol");
  m.volume = r.number("volume");
  if (r.error()) return Failure(*r.error());
  m.totalMarketValue = core::asDouble(map, "totalMarketValue");
  m.circulationMarketValue = core::asDouble(map, "circulationMarketValue");
  m.perTtm = core::asDouble(map, "perTtm");
  m.perLyr = core::asDouble(map, "perLyr");
  m.turnoverRate = core::asDouble(map, "turnoverRate");
  return Success(std::move(m));
}

Json PlateListModel::toJson() const {
  return Json{{"symbol", mj::of(symbol)},
              {"name", mj::of(name)},
              {"amount", quote::toJson(amount)},
              {"amplitude", quote::toJson(amplitude)},
              {"change", quote::toJson(change)},
              {"changeRate", quote::toJson(changeRate)},
              {"last", quote::toJson(last)},
              {"preClose", quote::toJson(preClose)},
              {"time", mj::of(time)},
              {"topStockChangeRate", quote::toJson(topStockChangeRate)},
              {"topStockName", mj::of(topStockName)},
              {"topStockSymbol", mj::of(topStockSymbol)},
              {"volume", quote::toJson(volume)},
              {"totalMarketValue", totalMarketValue},
              {"circulationMarketValue", circulationMarketValue},
              {"perTtm", perTtm},
              {"perLyr", perLyr},
              {"turnoverRate", turnoverRate}};
}

StockListModel StockListModel::fromJson(const Json& map) {
  StockListModel m;
  m.symbol = core::JsonSafeConvert(map).getString("symbol");
  m.amount = mj::real(map, "amount");
  m.amplitude = mj::real(map, "amplitude");
  m.change = mj::real(map, "change");
  m.changeRate = mj::real(map, "changeRate");
  m.last = mj::real(map, "last");
  m.min5Amount = mj::real(map, "min5Amount");
  m.min5Amplitude = mj::real(map, "min5Amplitude");
  m.min5Change = mj::real(map, "min5Change");
  m.min5ChangeRate = mj::real(map, "min5ChangeRate");
  m.min5Volume = mj::integer(map, "min5Volume");
  m.volume = mj::integer(map, "volume");
  m.nameCn = mj::text(map, "nameCn");
  m.nameEn = mj::text(map, "nameEn");
  m.time = mj::text(map, "time");
  m.turnoverRate = mj::real(map, "turnoverRate");
  m.bidAskRate = mj::real(map, "bidAskRate");
  m.perTtm = mj::real(map, "perTtm");
  m.totalMarketValue = mj::real(map, "totalMarketValue");
  m.volumeRate = mj::real(map, "volumeRate");
  m.week52High = mj::real(map, "week52High");
  m.week52Low = mj::real(map, "week52Low");
  m.yearChangeRate = mj::real(map, "yearChangeRate");
  return m;
}

Json StockListModel::toJson() const {
  return Json{{"symbol", mj::of(symbol)},
              {"amount", mj::of(amount)},
              {"amplitude", mj::of(amplitude)},
              {"change", mj::of(change)},
              {"changeRate", mj::of(changeRate)},
              {"last", mj::of(last)},
              {"min5Amount", mj::of(min5Amount)},
              {"min5Amplitude", mj::of(min5Amplitude)},
              {"min5Change", mj::of(min5Change)},
              {"min5ChangeRate", mj::of(min5ChangeRate)},
              {"min5Volume", mj::of(min5Volume)},
              {"volume", mj::of(volume)},
              {"nameCn", mj::of(nameCn)},
              {"nameEn", mj::of(nameEn)},
              {"time", mj::of(time)},
              {"turnoverRate", mj::of(turnoverRate)},
              {"bidAskRate", mj::of(bidAskRate)},
              {"perTtm", mj::of(perTtm)},
              {"totalMarketValue", mj::of(totalMarketValue)},
              {"volumeRate", mj::of(volumeRate)},
              {"week52High", mj::of(week52High)},
              {"week52Low", mj::of(week52Low)},
              {"yearChangeRate", mj::of(yearChangeRate)}};
}

StrictResult<ETFRankListModel> ETFRankListModel::fromJson(const Json& map) {
  StrictReader r(map);
  ETFRankListModel m;
  m.symbol = r.requiredText("symbol");
  m.name = r.text("name");
  m.change = r.anyNumberAsReal("change");
  m.changeRate = r.anyNumberAsReal("changeRate");
  m.last = r.anyNumberAsReal("last");
  m.time = r.text("time");
  m.type = r.number("type");
  m.typeName = r.text("typeName");
  if (r.error()) return Failure(*r.error());
  return Success(std::move(m));
}

Json ETFRankListModel::toJson() const {
  return Json{{"symbol", mj::of(symbol)},         {"name", mj::of(name)},   {"change", mj::of(change)},
              {"changeRate", mj::of(changeRate)}, {"last", mj::of(last)},   {"time", mj::of(time)},
              {"type", quote::toJson(type)},      {"typeName", mj::of(typeName)}};
}

}  // namespace qorvi::quote
