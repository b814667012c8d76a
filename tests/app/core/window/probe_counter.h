// Shareable state objects for the window runtime's tests: a plain one with
// one integer (and how often a received state was applied), and a view model
// whose value is written through its store.
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::window::wtest {

class ProbeCounter final : public ShareableChangeNotifier {
  Q_OBJECT

public:
  inline static const QString kHandle = QStringLiteral("test_counter");

  explicit ProbeCounter(QString handle = kHandle) : _handle(std::move(handle)) {}

  [[nodiscard]] QString handle() const override { return _handle; }
  [[nodiscard]] Json sharedData() const override { return Json{{"value", _value}}; }
  void onDataShared(const Json& data) override {
    ++applied;
    _value = data.is_object() && data.contains("value") && data["value"].is_number_integer()
                 ? data["value"].get<qint64>()
                 : 0;
  }

  [[nodiscard]] qint64 value() const { return _value; }
  void setValue(qint64 value) {
    _value = value;
    notifyListeners();
  }
  // Changes the value without telling anybody (for coalescing checks).
  void setQuietly(qint64 value) { _value = value; }

  int applied = 0;

private:
  QString _handle;
  qint64 _value = 0;
};

class ProbeViewModel final : public ShareableChangeNotifierMixin<view_model::ViewModelNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("test_view_model");

  [[nodiscard]] QString handle() const override { return kHandle; }
  [[nodiscard]] Json sharedData() const override { return Json{{"count", count.value()}}; }
  void onDataShared(const Json& data) override {
    count.onlyUpdateValue(data.is_object() && data.contains("count") && data["count"].is_number_integer()
                              ? data["count"].get<qint64>()
                              : 0);
  }

  view_model::ValueState<qint64> count = state<qint64>(0);
};

}  // namespace qorvi::window::wtest
