// The pull-to-refresh header and the load-more footer of the refreshable
// lists (the theme's refresh style): an icon left of the state's text, both
// in `tertiaryText`; while refreshing or loading the icon is the turning refresh
// glyph. The list that owns them sets their state and keeps a completed state
// up for completedDuration().
#pragma once

#include <QWidget>
#include <chrono>

#include "app_theme/control_style.h"

#include <optional>

namespace qorvi::ui {

class QORVRefreshIndicator;

enum class RefreshStatus { idle, canRefresh, refreshing, completed, failed };
enum class LoadStatus { idle, canLoading, loading, noMore, failed };

namespace detail {

// The row both share: icon (glyph or spinner), gap, text.
class RefreshRow : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] QString text() const { return _text; }
  // 0: no glyph (the spinner, or nothing).
  [[nodiscard]] char32_t glyph() const { return _glyph; }
  [[nodiscard]] QORVRefreshIndicator* spinner() const { return _spinner; }

  [[nodiscard]] QSize sizeHint() const override;

  // Rows of other lists set their own sizes and colour; none: the theme's
  // refresh style.
  void setRowStyle(std::optional<theme::RefreshStyle> style);

protected:
  explicit RefreshRow(QWidget* parent);
  void present(QString text, char32_t glyph, bool spinning);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] QRectF rowRect() const;
  [[nodiscard]] const theme::RefreshStyle& rowStyle() const;

  std::optional<theme::RefreshStyle> _style;
  QString _text;
  char32_t _glyph = 0;
  bool _spinning = false;
  QORVRefreshIndicator* _spinner;
};

}  // namespace detail

class QORVHeader final : public detail::RefreshRow {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kCompletedDuration{600};

  explicit QORVHeader(QWidget* parent = nullptr);

  [[nodiscard]] RefreshStatus status() const { return _status; }
  void setStatus(RefreshStatus status);
  [[nodiscard]] static std::chrono::milliseconds completedDuration() { return kCompletedDuration; }

private:
  RefreshStatus _status = RefreshStatus::idle;
};

class QORVFooter final : public detail::RefreshRow {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kCompletedDuration{300};

  explicit QORVFooter(QWidget* parent = nullptr);

  [[nodiscard]] LoadStatus status() const { return _status; }
  void setStatus(LoadStatus status);
  [[nodiscard]] static std::chrono::milliseconds completedDuration() { return kCompletedDuration; }

private:
  LoadStatus _status = LoadStatus::idle;
};

}  // namespace qorvi::ui
