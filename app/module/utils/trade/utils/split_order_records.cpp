#include "app/module/utils/trade/utils/split_order_records.h"

#include "safe_convert/element_converters.h"

namespace qorvi::module::trade {

namespace {

const Json* recordMember(const Json& json, const char* key) {
  if (!json.is_object()) return nullptr;
  const auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

QString recordText(const Json& json, const char* key) {
  const Json* v = recordMember(json, key);
  return v ? safe_convert::stringNullableConvert(*v).value_or(QString()) : QString();
}

qint64 recordInteger(const Json& json, const char* key, qint64 absent) {
  const Json* v = recordMember(json, key);
  return v ? safe_convert::intNullableConvert(*v).value_or(absent) : absent;
}

double recordReal(const Json& json, const char* key) {
  const Json* v = recordMember(json, key);
  return v ? safe_convert::doubleNullableConvert(*v).value_or(0) : 0;
}

template <class T>
std::vector<T> recordObjects(const Json& json, const char* key) {
  std::vector<T> out;
  const Json* list = recordMember(json, key);
  if (!list || !list->is_array()) return out;
  for (const Json& entry : *list) {
    if (!entry.is_object()) break;
    out.push_back(T::fromJson(entry));
  }
  return out;
}

template <class T>
Json recordArray(const std::vector<T>& items) {
  Json out = Json::array();
  for (const T& item : items) out.push_back(item.toJson());
  return out;
}

}  // namespace

SplitOrderAlgoResp SplitOrderAlgoResp::fromJson(const Json& json) {
  return {recordInteger(json, "tipMaxVolume", 0), recordObjects<SplitOrderItem>(json, "output")};
}

Json SplitOrderAlgoResp::toJson() const { return Json{{"tipMaxVolume", tipMaxVolume}, {"output", recordArray(output)}}; }

Output Output::fromJson(const Json& json) {
  return {recordText(json, "errorCode"), recordText(json, "errorMsg"), recordReal(json, "orderQty"), recordText(json, "stockCode")};
}

Json Output::toJson() const {
  return Json{{"errorCode", errorCode.toStdString()},
              {"errorMsg", errorMsg.toStdString()},
              {"orderQty", orderQty},
              {"stockCode", stockCode.toStdString()}};
}

BatchSplitOrderSubmitResp BatchSplitOrderSubmitResp::fromJson(const Json& json) {
  return {recordInteger(json, "failCount", -1), recordInteger(json, "successCount", -1), recordObjects<Output>(json, "output")};
}

Json BatchSplitOrderSubmitResp::toJson() const {
  return Json{{"failCount", failCount}, {"successCount", successCount}, {"output", recordArray(output)}};
}

}  // namespace qorvi::module::trade
