// Turning a part of the screen into a PNG: a CaptureDetector marks a subtree
// with a capture key and registers the key with the controller handed down by
// the nearest CaptureControllerProvider; the page that owns the controller
// renders any registered subtree to PNG bytes or a PNG file (the card
// workspace's tab thumbnails, the share pictures of the detail pages).
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::ui {

// The handle of one detector's subtree: it points at the detector while that
// lives. Its label is the decimal index it was made for.
class CaptureGlobalKey final {
public:
  explicit CaptureGlobalKey(QString label) : _label(std::move(label)) {}
  [[nodiscard]] const QString& label() const { return _label; }
  [[nodiscard]] QWidget* currentWidget() const { return _widget.data(); }
  void attach(QWidget* widget) { _widget = widget; }

private:
  QString _label;
  QPointer<QWidget> _widget;
};

struct CaptureKey {
  int index = 0;
  std::shared_ptr<CaptureGlobalKey> key;

  // A new key: two keys made from one index are different keys.
  [[nodiscard]] static CaptureKey create(int index);
  friend bool operator==(const CaptureKey& a, const CaptureKey& b) { return a.key == b.key; }
};

class CaptureController final : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  // In registration order.
  [[nodiscard]] const QList<CaptureKey>& keys() const { return _keys; }
  [[nodiscard]] bool holds(const CaptureKey& key) const { return _keys.contains(key); }
  void add(const CaptureKey& key) { _keys.append(key); }
  void remove(const CaptureKey& key) { _keys.removeAll(key); }

  // The controller of the nearest provider above `context`, or null.
  [[nodiscard]] static CaptureController* of(const QWidget* context);

  // The key's subtree rendered at `pixelRatio` as PNG bytes; none when the key
  // has no widget or the picture cannot be made (logged).
  [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> captureAsData(std::shared_ptr<CaptureGlobalKey> key,
                                                                             double pixelRatio);
  // After 20 ms, the capture written to `path`; an empty path is a file in the
  // application's documents folder named by the time in milliseconds since
  // 1970 with ".png". Nothing is written without a capture; errors are logged
  // and the task completes normally.
  static QCoro::Task<void> captureAsFile(std::shared_ptr<CaptureGlobalKey> key, QString path,
                                         double pixelRatio = 1.0);

  // Synchronous form of the capture (the file operation and benchmarks).
  [[nodiscard]] static std::optional<QByteArray> renderPng(const QWidget* widget, double pixelRatio);

private:
  QList<CaptureKey> _keys;
};

// Hands `controller` down to `child` and everything below it.
class CaptureControllerProvider final : public QWidget {
  Q_OBJECT

public:
  CaptureControllerProvider(CaptureController* controller, QWidget* child, QWidget* parent = nullptr);
  [[nodiscard]] CaptureController* controller() const { return _controller; }

private:
  QPointer<CaptureController> _controller;
};

// Marks its child as one capturable subtree and keeps its key registered with
// the controller while enabled.
class CaptureDetector final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool enabled = true;
    CaptureController* controller = nullptr;
    int index = 0;
  };

  CaptureDetector(QWidget* child, Options options, QWidget* parent = nullptr);
  ~CaptureDetector() override;

  [[nodiscard]] const CaptureKey& captureKey() const { return _captureKey; }
  [[nodiscard]] QWidget* child() const { return _child; }

  // The owner's rebuild with new parameters.
  void updateOptions(Options options);

private:
  [[nodiscard]] bool held() const { return _controller && _controller->holds(_captureKey); }

  QWidget* _child;
  Options _options;
  // The page's controller may go before its detectors.
  QPointer<CaptureController> _controller;
  CaptureKey _captureKey;
};

// Wraps child i of a fixed list in a detector of index 1000 + i.
class CaptureChildListDelegate final {
public:
  CaptureChildListDelegate(QList<QWidget*> children, CaptureController* controller);
  [[nodiscard]] int childCount() const { return int(_children.size()); }
  [[nodiscard]] CaptureDetector* build(int i, QWidget* parent = nullptr) const;

private:
  QList<QWidget*> _children;
  QPointer<CaptureController> _controller;
};

// Builds item i as a detector of index i + offset; an item the builder leaves
// out is an empty box, still registered.
class CaptureChildBuilderDelegate final {
public:
  using Builder = std::function<QWidget*(int index)>;

  CaptureChildBuilderDelegate(Builder builder, int indexOffset, int childCount, CaptureController* controller);
  [[nodiscard]] int childCount() const { return _count; }
  [[nodiscard]] CaptureDetector* build(int i, QWidget* parent = nullptr) const;

private:
  Builder _builder;
  int _offset;
  int _count;
  QPointer<CaptureController> _controller;
};

}  // namespace qorvi::ui
