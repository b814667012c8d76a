// One shortcut of the detail page's bottom bar: an icon-font glyph or a
// picture at 22 px over a 10-px label, in the primary colour when selected.
// A click anywhere on it reports `clicked`; what it does is its owner's.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::module::quotes {

class ActionItem final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    std::optional<char32_t> icon;
    // A picture (an SVG of the assets) when there is no glyph.
    QString svgAsset;
    QString label;
    bool selected = false;
  };

  explicit ActionItem(Options options, QWidget* parent = nullptr);

  void setOptions(Options options);
  [[nodiscard]] const Options& options() const { return _o; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  Options _o;
  bool _pressed = false;
};

}  // namespace qorvi::module::quotes
