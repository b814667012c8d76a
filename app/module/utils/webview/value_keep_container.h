// Keeps its content while the value that selects it is momentarily empty: a
// detail pane stays on the last page instead of flashing its placeholder. A
// container first built with a value shows that value's content at once.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::webview {

class ValueKeepContainer final : public QWidget {
  Q_OBJECT

public:
  // Makes the content for the kept value, as a child of the given parent.
  using Builder = std::function<QWidget*(QWidget* parent, const QString& value)>;
  using PlaceholderBuilder = std::function<QWidget*(QWidget* parent)>;

  ValueKeepContainer(QString value, PlaceholderBuilder placeholder, Builder builder, QWidget* parent = nullptr);

  // A new value: adopted when it differs from the last one given and is not
  // empty; an empty value leaves the content as it is.
  void setValue(const QString& value);
  [[nodiscard]] const QString& keptValue() const { return _kept; }
  [[nodiscard]] QWidget* content() const { return _content.data(); }

private:
  void rebuild();

  QString _value;
  QString _kept;
  PlaceholderBuilder _placeholder;
  Builder _builder;
  QPointer<QWidget> _content;
};

}  // namespace qorvi::webview
