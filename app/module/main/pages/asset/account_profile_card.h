// The asset-details card's account profile: the current account's line and
// the "account setting" link over eight figures in three columns (buying
// power, cash, frozen cash, securities value and P/L, fund value and P/L),
// masked by the card's flag; P/L coloured by sign, also while masked.
#pragma once

#include "app/module/main/pages/asset/asset_figures.h"
#include "app/module/main/pages/asset/figure_table.h"

#include "app/core/utils/throttle.h"

#include <QHash>
#include <QStaticText>

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module {
class AccountInfoWidget;
}

namespace qorvi::module::main {

class AccountProfileCard final : public QWidget {
  Q_OBJECT

public:
  struct Item {
    QString label;
    QString value;
    // Drawn by sign (rise, fall, flat); else in the text colour.
    bool bySign = false;
    int sign = 0;
    bool operator==(const Item&) const = default;
  };

  explicit AccountProfileCard(QWidget* parent = nullptr);

  // The eight figures, unmasked.
  [[nodiscard]] static std::vector<Item> items(const AssetFigures& figures, const QWidget* context = nullptr);

  void setFigures(const AssetFigures& figures, bool hidden);
  [[nodiscard]] const std::vector<Item>& shownItems() const { return _items; }
  [[nodiscard]] QRectF itemRect(int index) const;
  [[nodiscard]] QRectF settingLink() const;
  [[nodiscard]] AccountInfoWidget* accountInfo() const { return _info; }
  // The item's colour as painted.
  [[nodiscard]] QColor itemColor(int index) const;

  // What the link does; tests replace it.
  static void setOpenSettingForTesting(std::function<void(QWidget* context)> open);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // The size a value is drawn at: the largest that fits, down to the least.
  [[nodiscard]] int valuePixelSize(const QString& value, qreal width) const;

  std::vector<Item> _items;
  bool _signedIn = false;
  QHash<QString, QStaticText> _labels;
  FigureTextCache _texts;
  core::Throttle _settingClicks;
  AccountInfoWidget* _info;
};

}  // namespace qorvi::module::main
