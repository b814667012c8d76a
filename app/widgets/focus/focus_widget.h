// Drops the focus of a text field when the user clicks elsewhere: while the
// field has the focus, a release outside it, or a drag with a button held
// anywhere (inside the field too), takes the focus away. The click itself
// still reaches whatever lies under the pointer.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

class FocusWidget final : public QWidget {
  Q_OBJECT

public:
  explicit FocusWidget(QWidget* field, QWidget* parent = nullptr);
  ~FocusWidget() override;

  [[nodiscard]] QWidget* field() const { return _field; }
  // Watches another field (the node of a rebuilt text field).
  void setField(QWidget* field);
  // True while the outside-click watch is on.
  [[nodiscard]] bool isWatching() const { return _watching; }
  // The field's rectangle in global coordinates, as of now.
  [[nodiscard]] QRect fieldRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void refreshWatch();
  void unfocus();

  QPointer<QWidget> _field;
  bool _watching = false;
};

}  // namespace qorvi::ui
