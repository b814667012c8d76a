// One labelled row of an order form: a fixed-width title at the left,
// optionally followed by a question mark that opens an explanation, and a
// content area (optionally framed) filling the rest, with an optional line
// of content under the row. Sizes and colours come from the theme's
// rowItem style.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::theme {
struct TradeRowItemStyle;
}

namespace qorvi::module::trade {

class TradeRowItem final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString title;
    // Taken over; placed `contentIndent` from the area's left edge.
    QWidget* content = nullptr;
    // Taken over; full width under the row. None: nothing under it.
    QWidget* footer = nullptr;
    bool bordered = false;
    // Unset: the palette's divider colour.
    std::optional<QColor> borderColor;
    qreal borderWidth = 1;
    qreal contentIndent = 12;
    bool showQuestionMark = false;
    std::function<void()> onQuestionMarkTap;
  };

  explicit TradeRowItem(Options options, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* content() const { return _options.content; }
  [[nodiscard]] QWidget* footer() const { return _options.footer; }
  // The question mark's box, the whole of which is its tap area; null without one.
  [[nodiscard]] QWidget* questionMark() const { return _question; }
  [[nodiscard]] const QString& title() const { return _options.title; }
  void setTitle(const QString& title);
  void setBorderColor(std::optional<QColor> color);
  // After the footer changed its text or visibility: the row takes its new height.
  void relayout();
  [[nodiscard]] QColor borderColorNow() const;

  // In this widget's coordinates.
  [[nodiscard]] QRectF titleRect() const;
  [[nodiscard]] QRectF contentRect() const;
  // The title's size after shrinking it into one line beside the question mark.
  [[nodiscard]] qreal titlePixelSizeNow() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class QuestionMark;

  [[nodiscard]] const theme::TradeRowItemStyle& style() const;
  [[nodiscard]] int footerHeight(int width) const;
  [[nodiscard]] QFont titleFont() const;
  void layoutChildren();

  Options _options;
  QWidget* _question = nullptr;
};

}  // namespace qorvi::module::trade
