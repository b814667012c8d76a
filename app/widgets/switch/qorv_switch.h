// The house toggle switch of the settings and account pages: a
// QorvCupertinoSwitch scaled to fit a 31-px-high box, on in `secondary` and
// off in the menu line grey, following the theme.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::ui {

class QorvCupertinoSwitch;

class QORVSwitch final : public QWidget {
  Q_OBJECT

public:
  QORVSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  [[nodiscard]] bool value() const;
  // The owner's answer to onChanged.
  void setValue(bool value);
  [[nodiscard]] QorvCupertinoSwitch* cupertino() const { return _switch; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void applyTheme();

  QorvCupertinoSwitch* _switch;
};

}  // namespace qorvi::ui
