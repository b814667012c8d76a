// A stored value: its type id and its encoded bytes. Boxes hold values of any
// type side by side (a settings box mixes flags, numbers and texts), so the
// type travels with the value and a reader can tell a missing entry from one
// of another type.
#pragma once

#include "json/json.h"
#include "storage/result.h"
#include "storage/type_adapter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace qorvi::storage {

class Value final {
public:
  Value() = default;  // null
  Value(TypeId typeId, QByteArray bytes) : _type(typeId), _bytes(std::move(bytes)) {}

  [[nodiscard]] static Value fromBool(bool v);
  [[nodiscard]] static Value fromInt(qint64 v);
  [[nodiscard]] static Value fromDouble(double v);
  [[nodiscard]] static Value fromString(const QString& v);
  // A text given as its UTF-8 bytes (valid UTF-8, taken as they are): a
  // large text made as UTF-8 is stored without a round trip through QString.
  [[nodiscard]] static Value fromUtf8(QByteArray utf8) { return Value(builtin::String, std::move(utf8)); }
  [[nodiscard]] static Value fromBytes(const QByteArray& v);
  [[nodiscard]] static Value fromStringList(const QStringList& v);
  [[nodiscard]] static Value fromJson(const Json& v);

  // Any built-in type (bool, integers, reals, texts, bytes, text lists, Json,
  // nullptr) or a type with a registered adapter.
  template <class T>
  [[nodiscard]] static Result<Value> of(const T& v);

  [[nodiscard]] TypeId typeId() const noexcept { return _type; }
  [[nodiscard]] const QByteArray& bytes() const noexcept { return _bytes; }
  [[nodiscard]] bool isNull() const noexcept { return _type == builtin::Null; }

  // Whether the value was stored as T.
  template <class T>
  [[nodiscard]] bool is() const;
  // The value as T: TypeMismatch when stored as another type, Decode when the
  // bytes cannot be read, UnknownType when T has no adapter.
  template <class T>
  [[nodiscard]] Result<T> to() const;
  // The value as T, or nullopt for any of the errors above.
  template <class T>
  [[nodiscard]] std::optional<T> as() const {
    Result<T> r = to<T>();
    return r.ok() ? std::optional<T>(std::move(r).value()) : std::nullopt;
  }

  // Readable form for log lines (texts as they are, lists and JSON as JSON).
  [[nodiscard]] QString toDebugString() const;

  friend bool operator==(const Value& a, const Value& b) = default;

private:
  template <class T>
  static constexpr TypeId builtinId();
  static Result<std::any> decodeCustom(TypeId stored, std::type_index wanted, const QByteArray& bytes);
  static std::optional<TypeId> customId(std::type_index type);
  static Result<Value> encodeCustom(std::type_index type, const void* value);

  // Decoders of the built-in encodings; nullopt when the bytes are malformed.
  static std::optional<bool> readBool(const QByteArray& b);
  static std::optional<qint64> readInt(const QByteArray& b);
  static std::optional<double> readDouble(const QByteArray& b);
  static std::optional<QStringList> readStringList(const QByteArray& b);
  static std::optional<Json> readJson(const QByteArray& b);
  Error mismatch(const char* wanted) const;

  TypeId _type = builtin::Null;
  QByteArray _bytes;
};

namespace detail {
template <class T>
inline constexpr bool isInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;
template <class T>
inline constexpr bool isText = std::is_convertible_v<const T&, QString> && !std::is_same_v<T, QByteArray> &&
                               !std::is_same_v<T, std::nullptr_t>;
template <class T>
inline constexpr bool dependentFalse = false;
}  // namespace detail

template <class T>
constexpr TypeId Value::builtinId() {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return builtin::Null;
  } else if constexpr (std::is_same_v<T, bool>) {
    return builtin::Bool;
  } else if constexpr (detail::isInteger<T>) {
    return builtin::Int;
  } else if constexpr (std::is_floating_point_v<T>) {
    return builtin::Double;
  } else if constexpr (std::is_same_v<T, QByteArray>) {
    return builtin::Bytes;
  } else if constexpr (std::is_same_v<T, QStringList>) {
    return builtin::StringList;
  } else if constexpr (std::is_same_v<T, Json>) {
    return builtin::Json;
  } else if constexpr (detail::isText<T>) {
    return builtin::String;
  } else {
    return 0;  // not built in
  }
}

template <class T>
Result<Value> Value::of(const T& v) {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, Value>) {
    return v;
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return Value();
  } else if constexpr (std::is_same_v<U, bool>) {
    return fromBool(v);
  } else if constexpr (detail::isInteger<U>) {
    if constexpr (std::is_unsigned_v<U> && sizeof(U) >= sizeof(qint64)) {
      if (v > U(std::numeric_limits<qint64>::max())) {
        return Error{Error::Code::InvalidArgument, QStringLiteral("integer out of range"), {}};
      }
    }
    return fromInt(qint64(v));
  } else if constexpr (std::is_floating_point_v<U>) {
    return fromDouble(double(v));
  } else if constexpr (std::is_same_v<U, QByteArray>) {
    return fromBytes(v);
  } else if constexpr (std::is_same_v<U, QStringList>) {
    return fromStringList(v);
  } else if constexpr (std::is_same_v<U, Json>) {
    return fromJson(v);
  } else if constexpr (detail::isText<T>) {
    return fromString(QString(v));
  } else {
    return encodeCustom(typeid(U), &v);
  }
}

template <class T>
bool Value::is() const {
  using U = std::decay_t<T>;
  if constexpr (builtinId<U>() != 0) {
    return _type == builtinId<U>();
  } else {
    const std::optional<TypeId> id = customId(typeid(U));
    return id && *id == _type;
  }
}

template <class T>
Result<T> Value::to() const {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, Value>) {
    return *this;
  } else if constexpr (std::is_same_v<U, bool>) {
    if (_type != builtin::Bool) {
      return mismatch("bool");
    }
    if (auto b = readBool(_bytes)) {
      return *b;
    }
  } else if constexpr (detail::isInteger<U>) {
    if (_type != builtin::Int) {
      return mismatch("int");
    }
    if (auto i = readInt(_bytes)) {
      if (std::in_range<U>(*i)) {
        return U(*i);
      }
    }
  } else if constexpr (std::is_floating_point_v<U>) {
    if (_type != builtin::Double) {
      return mismatch("double");
    }
    if (auto d = readDouble(_bytes)) {
      return U(*d);
    }
  } else if constexpr (std::is_same_v<U, QString>) {
    if (_type != builtin::String) {
      return mismatch("string");
    }
    return QString::fromUtf8(_bytes);
  } else if constexpr (std::is_same_v<U, QByteArray>) {
    if (_type != builtin::Bytes) {
      return mismatch("bytes");
    }
    return _bytes;
  } else if constexpr (std::is_same_v<U, QStringList>) {
    if (_type != builtin::StringList) {
      return mismatch("string list");
    }
    if (auto l = readStringList(_bytes)) {
      return std::move(*l);
    }
  } else if constexpr (std::is_same_v<U, Json>) {
    if (_type != builtin::Json) {
      return mismatch("json");
    }
    if (auto j = readJson(_bytes)) {
      return std::move(*j);
    }
  } else {
    Result<std::any> r = decodeCustom(_type, typeid(U), _bytes);
    if (!r.ok()) {
      return r.error();
    }
    return std::any_cast<U>(std::move(r).value());
  }
  return Error{Error::Code::Decode, QStringLiteral("malformed stored value of type %1").arg(_type), {}};
}

}  // namespace qorvi::storage
