#include "storage/type_adapter.h"

#include <QHash>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace qorvi::storage {

struct TypeRegistry::Impl {
  mutable std::shared_mutex mutex;
  QHash<TypeId, std::shared_ptr<const TypeAdapter>> byId;
  std::unordered_map<std::type_index, std::shared_ptr<const TypeAdapter>> byType;

  void eraseLocked(const std::shared_ptr<const TypeAdapter>& a) {
    if (!a) {
      return;
    }
    byId.remove(a->typeId);
    byType.erase(a->type);
  }
};

TypeRegistry::TypeRegistry() : _d(std::make_unique<Impl>()) {}
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

Status TypeRegistry::add(TypeAdapter adapter) {
  if (adapter.typeId < 0) {
    return Error{Error::Code::InvalidArgument,
                 QStringLiteral("type id %1 is reserved for the store's own values").arg(adapter.typeId), {}};
  }
  if (!adapter.encode || !adapter.decode) {
    return Error{Error::Code::InvalidArgument, QStringLiteral("adapter %1 lacks encode or decode").arg(adapter.typeId), {}};
  }
  auto a = std::make_shared<const TypeAdapter>(std::move(adapter));
  std::unique_lock lock(_d->mutex);
  _d->eraseLocked(_d->byId.value(a->typeId));
  if (auto it = _d->byType.find(a->type); it != _d->byType.end()) {
    _d->eraseLocked(std::shared_ptr<const TypeAdapter>(it->second));
  }
  _d->byId.insert(a->typeId, a);
  _d->byType.emplace(a->type, a);
  return {};
}

void TypeRegistry::remove(TypeId id) {
  std::unique_lock lock(_d->mutex);
  _d->eraseLocked(_d->byId.value(id));
}

std::shared_ptr<const TypeAdapter> TypeRegistry::byId(TypeId id) const {
  std::shared_lock lock(_d->mutex);
  return _d->byId.value(id);
}

std::shared_ptr<const TypeAdapter> TypeRegistry::byType(std::type_index type) const {
  std::shared_lock lock(_d->mutex);
  auto it = _d->byType.find(type);
  return it == _d->byType.end() ? nullptr : it->second;
}

}  // namespace qorvi::storage
