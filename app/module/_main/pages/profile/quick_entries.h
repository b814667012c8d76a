// The profile tab's quick entries: the configured rows of entrances
// (DynamicConfigManager::profileFastEntrance; the built-in row is the
// activity centre, my market, online service and account opening), each cell
// an equal share of its row, a 24 × 24 picture over its 13-px title. No
// configuration, or an empty first row, shows nothing at all.
//
// A tap reports the cell's click record when it makes one (a record that
// does not is skipped without a word), then acts: "jumpRouter" pushes its
// route, "callFunction" opens the account opening ("profile_invite_register")
// or the activity centre page ("profile_activity_center"); anything else
// only reports.
#pragma once

#include "app/providers/dynamic_config/app_config_records.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::providers {
class DynamicConfigManager;
}

namespace qorvi::ui {
class LoadImg;
}

namespace qorvi::module::main2 {

class QuickEntries final : public QWidget {
  Q_OBJECT

public:
  using Grid = QList<QList<providers::FastEntrance>>;
  // Where the rows come from; unset: the configuration manager's profile grid.
  using Source = std::function<Grid()>;

  inline static const QString kWebViewPath = QStringLiteral("/main2/web_view");
  inline static const QString kInviteRegister = QStringLiteral("profile_invite_register");
  inline static const QString kActivityCenter = QStringLiteral("profile_activity_center");

  struct Cell {
    QRectF rect;
    QRectF icon;
    providers::FastEntrance entrance;
    QString title;
  };

  // `config` null: the engine's configuration manager (its changes rebuild
  // the rows when the grid they give differs).
  explicit QuickEntries(QWidget* parent = nullptr, providers::DynamicConfigManager* config = nullptr,
                        Source source = {});

  [[nodiscard]] const std::vector<Cell>& cells() const { return _cells; }
  [[nodiscard]] bool isEmpty() const { return _cells.empty(); }
  [[nodiscard]] int layouts() const { return _layouts; }

  // What a tap on a cell does.
  static void tapEntrance(const providers::FastEntrance& entrance);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void reload();
  void layoutCells();
  [[nodiscard]] Grid current() const;
  [[nodiscard]] const Cell* cellAt(QPointF at) const;

  QPointer<providers::DynamicConfigManager> _config;
  Source _source;
  Grid _grid;
  std::vector<Cell> _cells;
  std::vector<QPointer<ui::LoadImg>> _pictures;
  int _layouts = 0;
};

}  // namespace qorvi::module::main2
