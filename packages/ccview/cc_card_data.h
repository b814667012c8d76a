// The settings a card type keeps inside its card record ("data"): the security
// it shows, its filters, the clock's zone. Each card type has its own class;
// records own their data and copy it deeply, so no two owners share one.
#pragma once

#include "json/json.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace qorvi::ccview {

class CCCardData {
public:
  virtual ~CCCardData() = default;

  [[nodiscard]] virtual std::unique_ptr<CCCardData> copy() const = 0;
  [[nodiscard]] virtual Json toJson() const = 0;
  // Equal only to data of the same class with equal fields.
  [[nodiscard]] virtual bool equals(const CCCardData& other) const = 0;
  // Agrees with equals().
  [[nodiscard]] virtual std::size_t hash() const = 0;

protected:
  CCCardData() = default;
  CCCardData(const CCCardData&) = default;
  CCCardData& operator=(const CCCardData&) = default;
};

// The "data" of a card whose type this build cannot read (a layout saved by
// another build, or read before the types were registered): kept as it came
// and written back unchanged.
class CCRawCardData final : public CCCardData {
public:
  explicit CCRawCardData(Json raw) : _raw(std::move(raw)) {}

  [[nodiscard]] const Json& raw() const { return _raw; }
  [[nodiscard]] std::unique_ptr<CCCardData> copy() const override { return std::make_unique<CCRawCardData>(_raw); }
  [[nodiscard]] Json toJson() const override { return _raw; }
  [[nodiscard]] bool equals(const CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

private:
  Json _raw;
};

// Owns one card data and copies it deeply with the record that holds it.
class CCCardDataPtr final {
public:
  CCCardDataPtr() = default;
  CCCardDataPtr(std::nullptr_t) {}
  template <class T>
    requires std::derived_from<T, CCCardData>
  CCCardDataPtr(std::unique_ptr<T> data) : _data(std::move(data)) {}
  CCCardDataPtr(const CCCardDataPtr& other) : _data(other._data ? other._data->copy() : nullptr) {}
  CCCardDataPtr& operator=(const CCCardDataPtr& other) {
    if (this != &other) _data = other._data ? other._data->copy() : nullptr;
    return *this;
  }
  CCCardDataPtr(CCCardDataPtr&&) noexcept = default;
  CCCardDataPtr& operator=(CCCardDataPtr&&) noexcept = default;

  [[nodiscard]] CCCardData* get() const { return _data.get(); }
  CCCardData* operator->() const { return _data.get(); }
  CCCardData& operator*() const { return *_data; }
  explicit operator bool() const { return _data != nullptr; }

  // Absent equals only absent; present data compare by their own equality.
  friend bool operator==(const CCCardDataPtr& a, const CCCardDataPtr& b) {
    if (!a._data || !b._data) return !a._data && !b._data;
    return a._data->equals(*b._data);
  }

private:
  std::unique_ptr<CCCardData> _data;
};

}  // namespace qorvi::ccview
