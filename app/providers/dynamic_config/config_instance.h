// One remotely configured value of a configuration manager: its key, its
// depth (one item, a list, a list of pages), the item's JSON reader and
// writer, and a copy in the preferences under the manager's prefix. The value
// changes only through updateValue (a server answer) and prefsValue (the
// stored copy).
#pragma once

#include "app/providers/dynamic_config/json_utils.h"
#include "app/providers/dynamic_config/pref_utils.h"

#include <QString>
#include <functional>
#include <utility>

namespace qorvi::providers {

class ConfigInstanceBase {
public:
  ConfigInstanceBase(QString key, int listDepth) : _key(std::move(key)), _listDepth(listDepth) {}
  virtual ~ConfigInstanceBase() = default;

  [[nodiscard]] const QString& key() const { return _key; }
  [[nodiscard]] int listDepth() const { return _listDepth; }

  // Reads `raw` without touching the instance (a malformed value throws
  // ConfigFormatError); the returned step makes it the value and stores it.
  // A fetch reads every entry first and applies only when all of them read.
  [[nodiscard]] virtual std::function<void(const PrefUtils* utils)> prepareUpdate(const Json& raw) = 0;
  // The stored copy, when readable, becomes the value.
  virtual void loadStored(const PrefUtils* utils) = 0;

private:
  QString _key;
  int _listDepth;
};

template <class T, int Depth>
class ConfigInstance final : public ConfigInstanceBase {
  static_assert(Depth >= 0 && Depth <= 2);

public:
  using Item = T;
  using Value = ConfigShape<T, Depth>;

  ConfigInstance(QString key, Value defaultValue, ItemReader<T> fromJson, ItemWriter<T> toJson)
      : ConfigInstanceBase(std::move(key), Depth),
        _value(std::move(defaultValue)),
        _fromJson(std::move(fromJson)),
        _toJson(std::move(toJson)) {}

  [[nodiscard]] const Value& value() const { return _value; }
  [[nodiscard]] const ItemReader<T>& fromJson() const { return _fromJson; }
  [[nodiscard]] const ItemWriter<T>& toJson() const { return _toJson; }

  // The stored value (or the current one when nothing readable is stored)
  // becomes the value.
  const Value& prefsValue(const PrefUtils* utils) {
    if (utils) _value = utils->getObject<T, Depth>(key(), _fromJson, _value);
    return _value;
  }
  void loadStored(const PrefUtils* utils) override { (void)prefsValue(utils); }

  // Throws ConfigFormatError and leaves the value as it was when `raw` is malformed.
  [[nodiscard]] Value convert(const Json& raw) const { return JsonUtils::createFromJson<T, Depth>(raw, _fromJson); }
  void setValue(Value value, const PrefUtils* utils) {
    _value = std::move(value);
    if (utils) utils->setObject<T, Depth>(key(), _value, _toJson);
  }
  void updateValue(const Json& raw, const PrefUtils* utils) { setValue(convert(raw), utils); }

  [[nodiscard]] std::function<void(const PrefUtils* utils)> prepareUpdate(const Json& raw) override {
    return [this, converted = convert(raw)](const PrefUtils* utils) mutable { setValue(std::move(converted), utils); };
  }

private:
  Value _value;
  ItemReader<T> _fromJson;
  ItemWriter<T> _toJson;
};

}  // namespace qorvi::providers
