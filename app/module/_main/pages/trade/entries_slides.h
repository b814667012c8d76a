// The trade tab's quick entries: the remotely configured grid (four cells a
// row) and the eight named actions its cells run ("trade_ksjy" … "trade_gd"),
// each bound to a service entry. The strip registers them on every build and
// at teardown removes only those still its own, so a newer strip (or another
// owner of a name) keeps what it registered. The grid is painted; the strip
// owns its clicks.
#pragma once

#include "app/providers/dynamic_config/app_config_records.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::controller {
class Action;
}

namespace qorvi::providers {
class DynamicConfigManager;
}

namespace qorvi::module::main2 {

class EntriesSlides final : public QWidget {
  Q_OBJECT

public:
  struct Cell {
    QRectF rect;
    std::optional<providers::FastEntrance> entrance;
    QString title;
  };

  // The eight names, in the strip's order.
  [[nodiscard]] static const QStringList& actionNames();

  // `config` null: the engine's configuration manager.
  explicit EntriesSlides(providers::DynamicConfigManager* config = nullptr, QWidget* parent = nullptr);
  ~EntriesSlides() override;

  // A build of the strip: the eight actions registered again.
  void registerActions();
  [[nodiscard]] const std::vector<std::shared_ptr<controller::Action>>& ownActions() const { return _actions; }
  // What a tap on an entrance does.
  static void tapEntrance(const providers::FastEntrance& entrance);

  [[nodiscard]] const std::vector<std::vector<Cell>>& grid() const { return _rows; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void configChanged();
  void layoutGrid();
  [[nodiscard]] const Cell* cellAt(QPointF at) const;

  QPointer<providers::DynamicConfigManager> _config;
  QList<QList<providers::FastEntrance>> _entrances;
  std::vector<std::shared_ptr<controller::Action>> _actions;
  std::vector<std::vector<Cell>> _rows;
};

}  // namespace qorvi::module::main2
