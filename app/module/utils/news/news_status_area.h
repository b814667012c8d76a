// The status area under a news list's rows: nothing while rows show; with
// none, the error view (its button loads the first page again) when the
// feed failed, the empty view 65 below the top when it has no more data,
// else the skeleton of 5 rows at the width of 374 (with picture blocks for
// lists whose rows carry thumbnails). The list places the area below its
// rows as a trailing widget.
#pragma once

#include "app/core/enums/list_load_state.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::news {

class NewsStatusArea final : public QWidget {
  Q_OBJECT

public:
  NewsStatusArea(bool withImage, std::function<void()> retry, QWidget* parent = nullptr);

  // Shows the view for a list with or without rows in `status`.
  void setState(bool hasRows, core::ListLoadState status);
  // Null while rows show.
  [[nodiscard]] QWidget* view() const { return _view; }

private:
  enum class Kind { none, error, empty, skeleton };

  bool _withImage;
  std::function<void()> _retry;
  std::optional<Kind> _kind;
  QPointer<QWidget> _view;
};

}  // namespace qorvi::module::news
