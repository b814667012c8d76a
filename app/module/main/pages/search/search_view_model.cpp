#include "app/module/main/pages/search/search_view_model.h"

#include <QEvent>

namespace qorvi::module::main {

SearchViewModel::SearchViewModel(QObject* parent) : view_model::ViewModelNotifier(parent) {
  _focusNode = new QWidget;
  _focusNode->setObjectName(QStringLiteral("searchViewModelFocusNode"));
  _focusNode->setFocusPolicy(Qt::ClickFocus);
  _focusNode->installEventFilter(this);
}

SearchViewModel::~SearchViewModel() { delete _focusNode.data(); }

bool SearchViewModel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _focusNode && event->type() == QEvent::FocusIn) notifyListeners();
  return view_model::ViewModelNotifier::eventFilter(watched, event);
}

}  // namespace qorvi::module::main
