// The two options of the chart settings panel. A button option is a pill with
// a glyph and a label, highlighted when chosen; a tap always reports true (it
// is chosen, not toggled). A check option is a mark and a label; a tap reports
// the negation of its checked state. Both paint themselves; the whole box is
// the tap target.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module::kline {

class KLineButtonOption final : public QWidget {
  Q_OBJECT

public:
  KLineButtonOption(char32_t glyph, QString text, bool selected, std::function<void(bool)> action,
                    QWidget* parent = nullptr);

  [[nodiscard]] bool selected() const { return _selected; }
  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  char32_t _glyph;
  QString _text;
  bool _selected;
  std::function<void(bool)> _action;
  bool _pressed = false;
};

class KLineCheckOption final : public QWidget {
  Q_OBJECT

public:
  KLineCheckOption(bool checked, std::function<void(bool)> action, QString text, QWidget* parent = nullptr);

  [[nodiscard]] bool checked() const { return _checked; }
  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool _checked;
  std::function<void(bool)> _action;
  QString _text;
  bool _pressed = false;
};

}  // namespace qorvi::module::kline
