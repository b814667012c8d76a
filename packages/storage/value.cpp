#include "storage/value.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace qorvi::storage {

namespace {

QByteArray le64(quint64 v) {
  QByteArray out(8, Qt::Uninitialized);
  qToLittleEndian(v, out.data());
  return out;
}

}  // namespace

Value Value::fromBool(bool v) { return Value(builtin::Bool, QByteArray(1, v ? '\1' : '\0')); }
Value Value::fromInt(qint64 v) { return Value(builtin::Int, le64(quint64(v))); }
Value Value::fromDouble(double v) { return Value(builtin::Double, le64(std::bit_cast<quint64>(v))); }
Value Value::fromString(const QString& v) { return Value(builtin::String, v.toUtf8()); }
Value Value::fromBytes(const QByteArray& v) { return Value(builtin::Bytes, v); }

Value Value::fromStringList(const QStringList& v) {
  Json arr = Json::array();
  for (const QString& s : v) {
    arr.push_back(s.toStdString());
  }
  return Value(builtin::StringList, json::toBytes(arr));
}

Value Value::fromJson(const Json& v) { return Value(builtin::Json, json::toBytes(v)); }

std::optional<bool> Value::readBool(const QByteArray& b) {
  if (b.size() != 1) {
    return std::nullopt;
  }
  return b[0] != '\0';
}

std::optional<qint64> Value::readInt(const QByteArray& b) {
  if (b.size() != 8) {
    return std::nullopt;
  }
  return qint64(qFromLittleEndian<quint64>(b.constData()));
}

std::optional<double> Value::readDouble(const QByteArray& b) {
  if (b.size() != 8) {
    return std::nullopt;
  }
  return std::bit_cast<double>(qFromLittleEndian<quint64>(b.constData()));
}

std::optional<QStringList> Value::readStringList(const QByteArray& b) {
  std::optional<Json> j = json::parse(QByteArrayView(b));
  if (!j || !j->is_array()) {
    return std::nullopt;
  }
  QStringList out;
  out.reserve(qsizetype(j->size()));
  for (const Json& e : *j) {
    if (!e.is_string()) {
      return std::nullopt;
    }
    out.push_back(json::qstr(e));
  }
  return out;
}

std::optional<Json> Value::readJson(const QByteArray& b) { return json::parse(QByteArrayView(b)); }

Error Value::mismatch(const char* wanted) const {
  return Error{Error::Code::TypeMismatch,
               QStringLiteral("stored value %1 is not a %2").arg(toDebugString(), QLatin1String(wanted)), {}};
}

std::optional<TypeId> Value::customId(std::type_index type) {
  if (auto a = TypeRegistry::global().byType(type)) {
    return a->typeId;
  }
  return std::nullopt;
}

Result<Value> Value::encodeCustom(std::type_index type, const void* value) {
  auto a = TypeRegistry::global().byType(type);
  if (!a) {
    return Error{Error::Code::UnknownType,
                 QStringLiteral("no adapter registered for %1").arg(QLatin1String(type.name())), {}};
  }
  return Value(a->typeId, a->encode(value));
}

Result<std::any> Value::decodeCustom(TypeId stored, std::type_index wanted, const QByteArray& bytes) {
  auto a = TypeRegistry::global().byId(stored);
  if (!a) {
    if (stored < 0 || !TypeRegistry::global().byType(wanted)) {
      return Error{stored < 0 ? Error::Code::TypeMismatch : Error::Code::UnknownType,
                   QStringLiteral("stored type %1 is not %2").arg(stored).arg(QLatin1String(wanted.name())), {}};
    }
    return Error{Error::Code::UnknownType, QStringLiteral("no adapter registered for type id %1").arg(stored), {}};
  }
  if (a->type != wanted) {
    return Error{Error::Code::TypeMismatch,
                 QStringLiteral("stored type %1 is not %2").arg(stored).arg(QLatin1String(wanted.name())), {}};
  }
  std::any v = a->decode(QByteArrayView(bytes));
  if (!v.has_value()) {
    return Error{Error::Code::Decode, QStringLiteral("adapter %1 could not read the stored value").arg(stored), {}};
  }
  return v;
}

QString Value::toDebugString() const {
  switch (_type) {
    case builtin::Null:
      return QStringLiteral("null");
    case builtin::Bool:
      if (auto b = readBool(_bytes)) {
        return *b ? QStringLiteral("true") : QStringLiteral("false");
      }
      break;
    case builtin::Int:
      if (auto i = readInt(_bytes)) {
        return QString::number(*i);
      }
      break;
    case builtin::Double:
      if (auto d = readDouble(_bytes)) {
        return QString::number(*d, 'g', 17);
      }
      break;
    case builtin::String:
    case builtin::StringList:
    case builtin::Json:
      return QString::fromUtf8(_bytes);
    case builtin::Bytes:
      return QStringLiteral("<%1 bytes>").arg(_bytes.size());
    default:
      if (auto a = TypeRegistry::global().byId(_type); a && a->describe) {
        return a->describe(QByteArrayView(_bytes));
      }
      return QStringLiteral("<type %1, %2 bytes>").arg(_type).arg(_bytes.size());
  }
  return QStringLiteral("<malformed type %1>").arg(_type);
}

}  // namespace qorvi::storage
