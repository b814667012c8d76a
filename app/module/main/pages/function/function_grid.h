// The function centre's groups as one painted view: headings and tiles laid
// out by FunctionPageLayout, hover and clicks handled here, each tile's
// picture an image-loader icon placed over its slot. Locale and theme changes
// repaint in place; a theme change swaps only the pictures whose source
// differs between the themes.
#pragma once

#include "app/module/main/pages/function/function_page_layout.h"
#include "app/module/utils/base/jump_to_target.h"
#include "dynamic_config/trade_entry_new.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace qorvi::image {
class BaseIcon;
}

namespace qorvi::module::main {

class FunctionGrid final : public QWidget {
  Q_OBJECT

public:
  explicit FunctionGrid(std::vector<dynamic_config::TradeEntryNew> groups, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<dynamic_config::TradeEntryNew>& groups() const { return _groups; }
  [[nodiscard]] const FunctionPageLayout& pageLayout() const { return _layout; }
  [[nodiscard]] int hoveredTile() const { return _hovered; }
  // The tile's picture widget (one per tile, in tile order).
  [[nodiscard]] image::BaseIcon* icon(int tile) const;
  [[nodiscard]] const dynamic_config::EntryItem& entry(int tile) const;
  // The texts in the current locale (a group that is not there: none).
  [[nodiscard]] QString heading(std::size_t group) const;
  [[nodiscard]] QString title(int tile) const;
  [[nodiscard]] QString description(int tile) const;
  // What a click on the tile does (also the mouse's path).
  void activate(int tile);

  // Tests route the system browser here.
  static void setBrowserForTesting(UrlOpener browser);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] FunctionPageLayout layoutFor(double width) const;
  [[nodiscard]] QLocale locale() const;
  [[nodiscard]] bool dark() const;
  void relayout();
  void syncIcons();
  void setHovered(int tile);
  // The tiles' texts as drawn: shaped once per width and locale, not per frame.
  struct TileTexts {
    QString title;
    QStringList desc;
  };
  void ensureTexts();

  std::vector<TileTexts> _texts;
  std::vector<QString> _headings;
  bool _textsValid = false;

  std::vector<dynamic_config::TradeEntryNew> _groups;
  FunctionPageLayout _layout;
  std::vector<QPointer<image::BaseIcon>> _icons;
  std::vector<QString> _iconTypes;
  int _hovered = -1;
  int _pressed = -1;
};

}  // namespace qorvi::module::main
