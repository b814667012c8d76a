// A shareable state object for the window runtime's tests: one integer, and
// how often a received state was applied.
#pragma once

#include "app/core/window/shareable_change_notifier.h"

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

}  // namespace qorvi::window::wtest
