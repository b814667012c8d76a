// Follows the selected security of the page around a table: the quote centre's
// selection when one is provided above it, else the current security. Each new
// symbol (after the first frame and on every change of that source) is passed
// on once; a missing or repeated symbol is ignored.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module::tables {

class SymbolChangeContainer final : public QWidget {
  Q_OBJECT

public:
  SymbolChangeContainer(QWidget* child, std::function<void(const QString&)> onSymbolChange,
                        QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] const QString& lastSymbol() const { return _last; }
  // Reads the source now (tests; the container does it after the first frame).
  void check();

protected:
  bool event(QEvent* event) override;

private:
  void attach();
  [[nodiscard]] QString sourceSymbol() const;

  QWidget* _child;
  std::function<void(const QString&)> _onSymbolChange;
  QPointer<QObject> _source;
  QMetaObject::Connection _connection;
  QString _last;
  bool _attached = false;
};

}  // namespace qorvi::module::tables
