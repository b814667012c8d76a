// One block of choices on a settings page: a title, then a row of bordered
// tiles, the current one outlined in the highlight colour. Title and tiles
// are read afresh at every paint, so the block follows the theme, the locale
// and the setting it shows without keeping a copy.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module {

struct SettingOptionTile {
  QSize size;
  bool current = false;
  // Paints the inside of the tile.
  std::function<void(QPainter& painter, const QRect& box)> paintContent;
};

class SettingOptionBlock final : public QWidget {
  Q_OBJECT

public:
  struct Look {
    int titleGap = 9;
    // Colour roles; unset: the option style's.
    std::function<QColor(const theme::AppTheme&)> titleFg;
    std::function<QColor(const theme::AppTheme&)> currentBorder;
    std::function<QColor(const theme::AppTheme&)> border;
  };
  using Title = std::function<QString(const QWidget* context)>;
  using Tiles = std::function<std::vector<SettingOptionTile>(const QWidget* context)>;

  SettingOptionBlock(Title title, Tiles tiles, std::function<void(int index)> onTap, Look look,
                     QWidget* parent = nullptr);

  [[nodiscard]] std::vector<SettingOptionTile> tiles() const { return _tiles(this); }
  [[nodiscard]] QRect tileRect(int index) const;
  [[nodiscard]] int hitTest(const QPoint& point) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] int titleHeight() const;

  Title _title;
  Tiles _tiles;
  std::function<void(int)> _onTap;
  Look _look;
};

}  // namespace qorvi::module
