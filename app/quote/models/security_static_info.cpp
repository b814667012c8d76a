#include "app/quote/models/security_static_info.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"
#include "app/quote/models/model_record.h"
#include "storage/type_adapter.h"
#include "safe_convert/element_converters.h"

#include <array>
#include <string>

namespace qorvi::quote {

namespace {

namespace sc = safe_convert;
using Info = SecurityStaticInfo;

enum class Kind { text, integer, real, list };

struct Field {
  std::string_view name;
  int number;
  Kind kind;
  std::optional<QString> Info::*text = nullptr;
  std::optional<qint64> Info::*integer = nullptr;
  std::optional<double> Info::*real = nullptr;
};

constexpr Field textField(std::string_view n, int i, std::optional<QString> Info::*p) { return {n, i, Kind::text, p}; }
constexpr Field integerField(std::string_view n, int i, std::optional<qint64> Info::*p) {
  return {n, i, Kind::integer, nullptr, p};
}
constexpr Field realField(std::string_view n, int i, std::optional<double> Info::*p) {
  return {n, i, Kind::real, nullptr, nullptr, p};
}
constexpr Field listField(std::string_view n, int i) { return {n, i, Kind::list}; }

// In the order of the JSON form.
#define F(member, number, kind) kind##Field(#member, number, &Info::member)
constexpr std::array kInfoFields{
    F(name, 1, text),
    F(shortName, 2, text),
    F(currency, 3, text),
    F(lotSize, 4, integer),
    F(market, 5, text),
    F(stockType, 6, integer),
    F(warrantType, 7, text),
    F(stockOwner, 8, text),
    F(stockOwnerName, 19, text),
    F(marketStatus, 9, integer),
    F(securityStatus, 10, integer),
    F(listingDate, 11, text),
    F(delistingDate, 12, text),
    F(preClose, 13, real),
    F(hsSymbol, 14, text),
    F(usSymbol, 15, text),
    F(hkSymbol, 20, text),
    F(hkConnectSh, 16, text),
    F(hkConnectSz, 17, text),
    F(shConnectHk, 21, text),
    F(szConnectHk, 22, text),
    F(spread, 23, text),
    F(ipoStatus, 32, integer),
    listField("plateCodes", 18),
    F(companyType, 24, text),
    F(exchangeRate, 26, real),
    F(industryCode, 27, text),
    F(industryName, 28, text),
    F(nameCn, 29, text),
    F(nameEn, 30, text),
    F(stockSubType, 31, text),
    F(type, 33, integer),
    F(typeName, 34, text),
    F(exchange, 35, text),
    F(board, 36, text),
    F(hkdSymbol, 37, text),
    F(rmbSymbol, 38, text),
    F(hkdConnectRmb, 39, text),
};
#undef F
static_assert(kInfoFields.size() == 38);

constexpr int kRecordFields = 39;
constexpr int kMaxNumber = 39;

const std::array<const Field*, kMaxNumber + 1>& fieldsByNumber() {
  static const auto table = [] {
    std::array<const Field*, kMaxNumber + 1> t{};
    for (const Field& f : kInfoFields) t[static_cast<std::size_t>(f.number)] = &f;
    return t;
  }();
  return table;
}

const Field* fieldByName(std::string_view name) {
  for (const Field& f : kInfoFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace

SecurityStaticInfo SecurityStaticInfo::fromJson(const Json& map) {
  const core::JsonSafeConvert r(map);
  Info info(r.getString("symbol"));
  for (const Field& f : kInfoFields) {
    switch (f.kind) {
      case Kind::text: info.*f.text = r.getStringOrNull(f.name); break;
      case Kind::integer: info.*f.integer = model_json::toQint64(r.getIntOrNull(f.name)); break;
      case Kind::real: info.*f.real = r.getDoubleOrNull(f.name); break;
      case Kind::list: break;  // a JSON list is never a typed list of texts
    }
  }
  return info;
}

Json SecurityStaticInfo::toJson() const {
  Json out = Json::object();
  auto& object = out.get_ref<Json::object_t&>();
  object.reserve(kInfoFields.size() + 1);
  object.Container::emplace_back("symbol", symbol.toStdString());
  for (const Field& f : kInfoFields) {
    Json v;
    switch (f.kind) {
      case Kind::text:
        if (const auto& t = this->*f.text) v = t->toStdString();
        break;
      case Kind::integer:
        if (const auto& i = this->*f.integer) v = static_cast<std::int64_t>(*i);
        break;
      case Kind::real:
        if (const auto& d = this->*f.real) v = *d;
        break;
      case Kind::list: {
        v = Json::array();
        for (const QString& code : plateCodes) v.push_back(code.toStdString());
        break;
      }
    }
    object.Container::emplace_back(std::string(f.name), std::move(v));
  }
  return out;
}

void SecurityStaticInfo::set(std::string_view key, const Json& value, bool override) {
  if (!override && value.is_null()) return;
  const Field* f = fieldByName(key);
  if (!f) return;
  switch (f->kind) {
    case Kind::text:
      this->*f->text = core::asTOrNull4Value<QString>(value);
      if (key == "nameCn" && nameCn) name = nameCn;
      break;
    case Kind::integer: this->*f->integer = model_json::toQint64(core::asTOrNull4Value<std::int64_t>(value)); break;
    case Kind::real: this->*f->real = core::asTOrNull4Value<double>(value); break;
    case Kind::list: plateCodes.clear(); break;
  }
}

QByteArray SecurityStaticInfoAdapter::write(const SecurityStaticInfo& info) {
  record::Writer w;
  w.count(kRecordFields);
  w.index(0);
  w.text(info.symbol);
  for (int number = 1; number <= kMaxNumber; ++number) {
    const Field* f = fieldsByNumber()[static_cast<std::size_t>(number)];
    if (!f) continue;  // 25 belongs to no field
    w.index(number);
    switch (f->kind) {
      case Kind::text: w.text(info.*f->text); break;
      case Kind::integer: w.integer(info.*f->integer); break;
      case Kind::real: w.real(info.*f->real); break;
      case Kind::list: w.textList(info.plateCodes); break;
    }
  }
  return w.take();
}

std::optional<SecurityStaticInfo> SecurityStaticInfoAdapter::read(QByteArrayView bytes) {
  SecurityStaticInfo info;
  bool symbolIsText = false;
  bool plateCodesAreTexts = false;
  const bool ok = record::readPairs(bytes, [&](int number, record::Value& v) {
    if (number == 0) {
      symbolIsText = v.tag == record::Tag::text;
      if (symbolIsText) info.symbol = std::move(v.text);
      return true;
    }
    const Field* f = number <= kMaxNumber ? fieldsByNumber()[static_cast<std::size_t>(number)] : nullptr;
    if (!f) return true;
    switch (f->kind) {
      case Kind::text: info.*f->text = v.asText(); break;
      case Kind::integer: info.*f->integer = v.asInteger(); break;
      case Kind::real: info.*f->real = v.asReal(); break;
      case Kind::list: {
        plateCodesAreTexts = v.tag == record::Tag::list;
        info.plateCodes.clear();
        if (!plateCodesAreTexts) break;
        for (const record::Value& item : v.items) {
          if (item.tag != record::Tag::text) plateCodesAreTexts = false;
          else info.plateCodes.append(item.text);
        }
        break;
      }
    }
    return true;
  });
  if (!ok || !symbolIsText || !plateCodesAreTexts) return std::nullopt;
  return info;
}

storage::Status SecurityStaticInfoAdapter::registerAdapter() {
  return storage::registerAdapter<SecurityStaticInfo>(
      kTypeId, [](const SecurityStaticInfo& i) { return write(i); }, [](QByteArrayView b) { return read(b); });
}

}  // namespace qorvi::quote
