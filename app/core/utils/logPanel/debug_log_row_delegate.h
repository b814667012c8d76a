// Paints one debug log row: the time in a monospaced font, the tag on a small
// coloured badge and the message, monospaced, cut after two lines with an
// ellipsis. Rows are painted, not built from widgets, so a full log stays cheap.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace qorvi::core {

class DebugLogRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT

public:
  explicit DebugLogRowDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The lines of `text` as shown in `width` pixels: at most `maxLines`, the
  // last ending in an ellipsis when anything is left out.
  [[nodiscard]] static QStringList messageLines(const QString& text, const QFont& font, int width, int maxLines);

  [[nodiscard]] static QFont monoFont();
  [[nodiscard]] static QFont badgeFont(const QFont& base);

private:
  struct Row;
  // Without lines only the row's height is worked out (for sizeHint).
  [[nodiscard]] Row layoutRow(const QStyleOptionViewItem& option, const QModelIndex& index, int width,
                              bool withLines) const;

  QFont _mono;
};

}  // namespace qorvi::core
