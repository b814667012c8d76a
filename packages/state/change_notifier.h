// Observable state objects: a state object owns data and emits changed();
// widgets connect with themselves as context so the connection dies with them.
#pragma once

#include <QObject>
#include <functional>
#include <utility>

namespace qorvi::state {

class ChangeNotifier : public QObject {
  Q_OBJECT

public:
  explicit ChangeNotifier(QObject* parent = nullptr);
  ~ChangeNotifier() override;

  // Emits changed() at once, in connection order, then runs
  // didNotifyListeners(). Does nothing once disposed: a view model may still
  // be written after its screen went.
  void notifyListeners();

  // Stops notifying and drops every listener. Idempotent.
  void dispose();
  [[nodiscard]] bool isDisposed() const { return _disposed; }

  // Calls `listener` on each notification while `context` lives.
  QMetaObject::Connection listen(const QObject* context, std::function<void()> listener);

  [[nodiscard]] bool hasListeners() const;

Q_SIGNALS:
  void changed();

protected:
  // Runs after every notifyListeners(), however it was reached (a value
  // written through a view model's store included), while not disposed. A
  // state object that mirrors itself elsewhere sends its state from here.
  virtual void didNotifyListeners() {}
  // Emits changed() only, without didNotifyListeners(): for a state object
  // applying a state it received, which must not send it back.
  void notifyLocalListeners();

private:
  bool _disposed = false;
};

// One value that notifies when it is set to something different.
template <class T>
class ValueNotifier : public ChangeNotifier {
public:
  explicit ValueNotifier(T value, QObject* parent = nullptr) : ChangeNotifier(parent), _value(std::move(value)) {}

  [[nodiscard]] const T& value() const { return _value; }
  void setValue(T value) {
    if (value == _value) return;
    _value = std::move(value);
    notifyListeners();
  }

private:
  T _value;
};

}  // namespace qorvi::state
