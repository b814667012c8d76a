// What the centre's host needs of a tab's content: the sections to show now
// (they change as the list empties or fills), and a way to follow the view
// model. A tab owns its sections while the host does not show them.
#pragma once

#include "app/module/ipo/pages/ipo_center/painted_rows_section.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app_theme/ipo_center_style.h"

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QPointer>
#include <vector>

namespace qorvi::module::ipo {

// The centre's style table under the theme of `context`.
[[nodiscard]] theme::IpoCenterStyle centerStyle(const QWidget* context);
// `base` at `pixels` and `weight`.
[[nodiscard]] QFont centerFont(const QFont& base, qreal pixels, int weight = QFont::Normal);
// `text` wrapped into `width`: at most `maxLines` lines, the last one cut
// with an ellipsis when more would follow.
[[nodiscard]] QStringList wrapLines(const QString& text, const QFont& font, qreal width, int maxLines);

class FillRestSection;

class IpoCenterTab : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  [[nodiscard]] virtual std::vector<ui::SliverSection*> sections() const = 0;
  // Follows the store: repaints or rebuilds what changed, announces new sections.
  virtual void refresh() = 0;
  // The no-data placeholder (shown while the list is empty).
  [[nodiscard]] QWidget* placeholder() const;

Q_SIGNALS:
  void sectionsChanged();

protected:
  // Makes the no-data placeholder's section.
  void makePlaceholder(const QString& objectName);
  // Takes the store's list when it differs: the rows measure again, and new
  // sections are announced when the list emptied or filled.
  template <class T>
  void follow(std::vector<T>& shown, const std::vector<T>& now, PaintedRowsSection* rows) {
    if (now == shown) return;
    const bool wasEmpty = shown.empty();
    shown = now;
    if (rows) rows->reset();
    if (wasEmpty != shown.empty()) Q_EMIT sectionsChanged();
  }

  QPointer<FillRestSection> _placeholder;
};

// A box that fills the rest of the view below what comes before it (at least
// its own height), its widget centred: the empty lists' placeholder.
class FillRestSection final : public ui::SliverSection {
  Q_OBJECT

public:
  explicit FillRestSection(QWidget* child, QObject* parent = nullptr);
  ~FillRestSection() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] qreal extent(int width) override;
  void layout(QWidget* viewport, const ui::SliverConstraints& c) override;
  void detach() override;

private:
  QPointer<QWidget> _child;
};

}  // namespace qorvi::module::ipo
