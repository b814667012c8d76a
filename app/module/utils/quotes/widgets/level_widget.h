// The order-book depth badge: a 16 × 16 bordered box with the depth ("1",
// "5", "10", "40"), and the list of depths to choose one from.
#pragma once

#include "app/core/profile/app_profile.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::quotes {

class LevelWidget final : public QWidget {
  Q_OBJECT

public:
  explicit LevelWidget(profile::Level level, QWidget* parent = nullptr);

  [[nodiscard]] profile::Level level() const { return _level; }
  [[nodiscard]] static QString text(profile::Level level);
  [[nodiscard]] QSize sizeHint() const override { return {16, 16}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  profile::Level _level;
};

// The depths in a column; a choice closes this popover (its own overlay
// entry, never the page under it), then reports the depth.
class LevelPopover final : public QWidget {
  Q_OBJECT

public:
  LevelPopover(std::vector<profile::Level> levels, std::function<void(profile::Level)> onSelected = {},
               QWidget* parent = nullptr);

  // How the popover's entry is closed; by default the popup window holding it
  // is closed, or the popover hides when it is not in one.
  void setCloser(std::function<void()> closer) { _closer = std::move(closer); }
  // A choice, as a tap on its entry.
  void choose(profile::Level level);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QRect entryRect(int index) const;
  void closeEntry();

  std::vector<profile::Level> _levels;
  std::function<void(profile::Level)> _onSelected;
  std::function<void()> _closer;
};

}  // namespace qorvi::module::quotes
