// Type adapters: how a value of a registered type becomes the bytes a box
// stores, and back. Adapters are process-wide and keyed by a type id that is
// written beside every stored value, so ids must never be reused for another
// layout. Ids from 0 up belong to callers; negative ids are the store's own.
#pragma once

#include "json/json.h"
#include "storage/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

namespace qorvi::storage {

using TypeId = int;

// The values the store encodes itself.
namespace builtin {
inline constexpr TypeId Null = -1;
inline constexpr TypeId Bool = -2;
inline constexpr TypeId Int = -3;
inline constexpr TypeId Double = -4;
inline constexpr TypeId String = -5;
inline constexpr TypeId Bytes = -6;
inline constexpr TypeId StringList = -7;
inline constexpr TypeId Json = -8;
}  // namespace builtin

struct TypeAdapter {
  TypeId typeId = 0;
  std::type_index type = typeid(void);
  // `value` points at an object of `type`.
  std::function<QByteArray(const void* value)> encode;
  // An empty any when the bytes cannot be read.
  std::function<std::any(QByteArrayView bytes)> decode;
  // Short text of a stored value for log lines; optional.
  std::function<QString(QByteArrayView bytes)> describe;
};

class TypeRegistry final {
public:
  [[nodiscard]] static TypeRegistry& global();

  // A later registration under the same id, or for the same type, replaces the
  // earlier one. Negative ids are refused.
  Status add(TypeAdapter adapter);
  void remove(TypeId id);
  [[nodiscard]] std::shared_ptr<const TypeAdapter> byId(TypeId id) const;
  [[nodiscard]] std::shared_ptr<const TypeAdapter> byType(std::type_index type) const;

  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

private:
  struct Impl;
  std::unique_ptr<Impl> _d;
};

// Registers an adapter that writes its own bytes.
template <class T>
Status registerAdapter(TypeId id, std::function<QByteArray(const T&)> toBytes,
                       std::function<std::optional<T>(QByteArrayView)> fromBytes) {
  TypeAdapter a;
  a.typeId = id;
  a.type = typeid(T);
  a.encode = [toBytes = std::move(toBytes)](const void* v) { return toBytes(*static_cast<const T*>(v)); };
  a.decode = [fromBytes = std::move(fromBytes)](QByteArrayView bytes) -> std::any {
    std::optional<T> v = fromBytes(bytes);
    return v ? std::any(std::move(*v)) : std::any();
  };
  return TypeRegistry::global().add(std::move(a));
}

// Registers an adapter through the type's JSON form; stored as compact JSON text.
template <class T>
Status registerJsonAdapter(TypeId id, std::function<Json(const T&)> toJson,
                           std::function<std::optional<T>(const Json&)> fromJson) {
  TypeAdapter a;
  a.typeId = id;
  a.type = typeid(T);
  a.encode = [toJson = std::move(toJson)](const void* v) { return json::toBytes(toJson(*static_cast<const T*>(v))); };
  a.decode = [fromJson = std::move(fromJson)](QByteArrayView bytes) -> std::any {
    std::optional<Json> j = json::parse(bytes);
    if (!j) {
      return {};
    }
    std::optional<T> v = fromJson(*j);
    return v ? std::any(std::move(*v)) : std::any();
  };
  a.describe = [](QByteArrayView bytes) { return QString::fromUtf8(bytes); };
  return TypeRegistry::global().add(std::move(a));
}

}  // namespace qorvi::storage
