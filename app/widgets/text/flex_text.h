// A long plain text shown in at most four lines, with a "展开" / "收起" toggle
// below it when it needs more. Whether the toggle shows is decided again at
// every width; the expanded flag survives that.
#pragma once

#include "app_theme/text_style.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

class FlexText final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kCollapsedLines = 4;
  static constexpr int kExpandedLines = 10000;

  explicit FlexText(QString text, theme::TextStyle style = {}, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return _text; }
  void setText(const QString& text);
  [[nodiscard]] bool isExpanded() const { return _expanded; }
  void setExpanded(bool expanded);
  // Flips the expanded flag, as a tap on the toggle does.
  void toggle() { setExpanded(!_expanded); }

  // Lines the text takes at `width`, without limit.
  [[nodiscard]] int lineCountAt(qreal width) const;
  // Whether the toggle shows at the current width.
  [[nodiscard]] bool showsToggle() const;
  // The toggle's label now ("展开" or "收起"), empty when it is not shown.
  [[nodiscard]] QString toggleLabel() const;
  // The lines drawn now, the last one elided when the text is cut.
  [[nodiscard]] QStringList shownLines() const;
  [[nodiscard]] QWidget* toggleWidget() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class Toggle;
  struct Layout {
    QStringList lines;
    qreal lineHeight = 0;
    int totalLines = 0;
  };
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] Layout layoutAt(qreal width, int maxLines) const;
  [[nodiscard]] int textHeightAt(int width) const;
  void relayout();

  // The line ranges of the text at one width and font.
  struct Breaks {
    qreal width;
    QFont font;
    QString source;
    QString text;
    QList<QPair<int, int>> ranges;
  };

  QString _text;
  theme::TextStyle _style;
  mutable std::optional<Breaks> _breaks;
  bool _expanded = false;
  Toggle* _toggle;
};

}  // namespace qorvi::ui
