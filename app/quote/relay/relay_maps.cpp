#include "app/quote/relay/relay_maps.h"

#include "utils/enum_support.h"

#include <limits>

namespace qorvi::quote {

namespace {

using utils::enumIndex;

bool isPlateRank(MessageReqCmd cmd) {
  return cmd == MessageReqCmd::subscribePlateRank || cmd == MessageReqCmd::unsubscribePlateRank;
}

bool isStockRank(MessageReqCmd cmd) {
  return cmd == MessageReqCmd::subscribeStockRank || cmd == MessageReqCmd::unsubscribeStockRank;
}

Json paramToJson(const SubscriberParam& value) {
  return std::visit(
      []<class T>(const T& v) -> Json {
        if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, bool>) {
          return v;
        } else if constexpr (std::is_same_v<T, QString>) {
          return json::str(v);
        } else if constexpr (std::is_same_v<T, MarketPlateType>) {
          return MarketPlateTypeExtend::msgValue(v);
        } else if constexpr (std::is_same_v<T, USStockRankType>) {
          return USStockRankTypeExtend::msgValue(v);
        } else if constexpr (std::is_same_v<T, StockSortType>) {
          return StockSortTypeExtend::msgValue(v);
        } else {
          return enumIndex(v);
        }
      },
      value);
}

template <class E>
E enumOf(const Json& extra, const char* key) {
  return RelayRead::enumAt<E>(extra, key);
}

template <class E>
E fromCode(std::optional<E> value, const char* key) {
  if (!value) throw RelayMapError(std::string(key) + " is not a known code");
  return *value;
}

SubscriberParam paramFromJson(MessageReqCmd cmd, const std::string& key, const Json& extra) {
  const char* k = key.c_str();
  if (key == "trendType") return enumOf<TrendType>(extra, k);
  if (key == "sessionId") return enumOf<USTradePhaseType>(extra, k);
  if (key == "klineType") return enumOf<KlineType>(extra, k);
  if (key == "adjustMode") return enumOf<AdjustedMode>(extra, k);
  if (key == "type" && isPlateRank(cmd)) {
    return fromCode(MarketPlateTypeExtend::fromMsgValue(RelayRead::whole(extra, k)), k);
  }
  if (key == "type" && isStockRank(cmd)) {
    return fromCode(USStockRankTypeExtend::fromMsgValue(RelayRead::whole(extra, k)), k);
  }
  if (key == "sortType" && (isPlateRank(cmd) || isStockRank(cmd))) {
    return fromCode(StockSortTypeExtend::fromMsgValue(RelayRead::whole(extra, k)), k);
  }
  const Json& value = extra.at(key);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return RelayRead::whole(extra, k);
  if (value.is_string()) return json::qstr(value);
  throw RelayMapError(key + " is neither a whole number, a flag nor a text");
}

}  // namespace

// ---- strict readers ----

const Json& RelayRead::member(const Json& map, const char* key) {
  if (!map.is_object()) throw RelayMapError("not a JSON object");
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) throw RelayMapError(std::string(key) + " is missing");
  return *it;
}

QString RelayRead::text(const Json& map, const char* key) {
  const Json& value = member(map, key);
  if (!value.is_string()) throw RelayMapError(std::string(key) + " is not a text");
  return json::qstr(value);
}

qint64 RelayRead::whole(const Json& map, const char* key) {
  const Json& value = member(map, key);
  if (value.is_number_unsigned()) {
    if (value.get<quint64>() > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
      throw RelayMapError(std::string(key) + " is out of range");
    }
    return static_cast<qint64>(value.get<quint64>());
  }
  if (!value.is_number_integer()) throw RelayMapError(std::string(key) + " is not a whole number");
  return value.get<qint64>();
}

bool RelayRead::flag(const Json& map, const char* key) {
  if (!map.is_object()) throw RelayMapError("not a JSON object");
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return false;
  if (!it->is_boolean()) throw RelayMapError(std::string(key) + " is not a flag");
  return it->get<bool>();
}

// ---- subscribers ----

Json SubscriberMap::toMap(const Subscriber& s) {
  Json m = Json::object();
  if (s.key) m["key"] = json::str(*s.key);
  m["typeEnumIndex"] = enumIndex(s.type);
  m["cmdEnumIndex"] = enumIndex(s.cmd);
  m["marketEnumIndex"] = enumIndex(s.market);
  Json symbols = Json::array();
  for (const QString& symbol : s.symbols) symbols.push_back(json::str(symbol));
  m["symbols"] = std::move(symbols);
  Json extra = Json::object();
  if (s.params) {
    for (const auto& [key, value] : *s.params) extra[key.toStdString()] = paramToJson(value);
  }
  m["extra"] = std::move(extra);
  return m;
}

Subscriber SubscriberMap::fromMap(const Json& map) {
  if (!map.is_object()) throw RelayMapError("a subscriber is not a JSON object");
  Subscriber s;
  if (const auto key = map.find("key"); key != map.end() && !key->is_null()) {
    if (!key->is_string()) throw RelayMapError("key is not a text");
    s.key = json::qstr(*key);
  }
  s.type = RelayRead::enumAt<Sb2Type>(map, "typeEnumIndex");
  s.cmd = RelayRead::enumAt<MessageReqCmd>(map, "cmdEnumIndex");
  s.market = RelayRead::enumAt<MarketType>(map, "marketEnumIndex");
  if (const auto symbols = map.find("symbols"); symbols != map.end() && !symbols->is_null()) {
    if (!symbols->is_array()) throw RelayMapError("symbols is not a list");
    for (const Json& symbol : *symbols) {
      if (!symbol.is_string()) throw RelayMapError("a symbol is not a text");
      s.symbols << json::qstr(symbol);
    }
  }
  if (const auto extra = map.find("extra"); extra != map.end() && !extra->is_null()) {
    if (!extra->is_object()) throw RelayMapError("extra is not a JSON object");
    SubscriberParams params;
    for (auto it = extra->begin(); it != extra->end(); ++it) {
      if (it.value().is_null()) continue;
      params.emplace(QString::fromStdString(it.key()), paramFromJson(s.cmd, it.key(), *extra));
    }
    // A subscriber made with an empty parameter map crosses as one without.
    if (!params.empty()) s.params = std::move(params);
  }
  return s;
}

// ---- pushes ----

Json DispatcherMap::toMap(const Dispatcher& d) {
  Json m = Json::object();
  m["cmdEnumIndex"] = enumIndex(d.cmd);
  m["marketEnumIndex"] = enumIndex(d.market);
  m["originData"] = OriginData::encode(d.originData);
  return m;
}

std::string OriginData::encode(const QByteArray& bytes) {
  // Written through a pointer into storage sized for the worst case: this
  // runs for every relayed push.
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
  const std::size_t n = static_cast<std::size_t>(bytes.size());
  std::string out(n * 2, '\0');
  char* o = out.data();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
    } else {
      *o++ = static_cast<char>(0xC0 | (b >> 6));
      *o++ = static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

QByteArray OriginData::decode(const std::string& text) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
  char* o = out.data();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      continue;
    }
    // U+0080..U+00FF are the two-byte sequences led by 0xC2 and 0xC3.
    if ((b != 0xC2 && b != 0xC3) || i + 1 >= n) throw RelayMapError("originData holds a character above U+00FF");
    const unsigned char next = in[i + 1];
    if ((next & 0xC0) != 0x80) throw RelayMapError("originData is not UTF-8");
    *o++ = static_cast<char>(((b & 0x03) << 6) | (next & 0x3F));
    ++i;
  }
  out.truncate(static_cast<qsizetype>(o - out.constData()));
  return out;
}

}  // namespace qorvi::quote
