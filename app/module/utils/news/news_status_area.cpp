#include "app/module/utils/news/news_status_area.h"

#include "app/widgets/status/empty_data.h"
#include "app/widgets/status/error_data.h"
#include "app/widgets/status/skeleton.h"

#include <QVBoxLayout>

namespace qorvi::module::news {

namespace {

constexpr int kSkeletonRows = 5;
constexpr qreal kSkeletonWidth = 374;
constexpr int kEmptyMargin = 65;

}  // namespace

NewsStatusArea::NewsStatusArea(bool withImage, std::function<void()> retry, QWidget* parent)
    : QWidget(parent), _withImage(withImage), _retry(std::move(retry)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void NewsStatusArea::setState(bool hasRows, core::ListLoadState status) {
  Kind kind = Kind::none;
  if (!hasRows) {
    switch (status) {
      case core::ListLoadState::failed: kind = Kind::error; break;
      case core::ListLoadState::noMoreData: kind = Kind::empty; break;
      default: kind = Kind::skeleton; break;
    }
  }
  if (kind == _kind) return;
  _kind = kind;
  if (_view) {
    _view->hide();
    _view->deleteLater();
    _view = nullptr;
  }
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* view = nullptr;
  switch (kind) {
    case Kind::none: break;
    case Kind::error: view = new ui::ErrorData([this] { if (_retry) _retry(); }); break;
    case Kind::empty:
      view = new ui::EmptyData(ui::EmptyDataOptions{.mainAxisAlignment = Qt::AlignTop});
      layout->setContentsMargins(0, kEmptyMargin, 0, kEmptyMargin);
      break;
    case Kind::skeleton: view = new ui::Skeleton(kSkeletonRows, _withImage, kSkeletonWidth); break;
  }
  if (view != nullptr) layout->addWidget(view);
  _view = view;
  setVisible(view != nullptr);
  layout->activate();
}

}  // namespace qorvi::module::news
