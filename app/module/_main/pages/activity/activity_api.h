// The broker's list of activity pop-ups: POST "/operation/activity/popUp"
// with no body and no error toast, answering {"activityPopUpResultList": [...]}.
#pragma once

#include "app/module/_main/pages/activity/pop_activity_model.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace qorvi::module::main2 {

class ActivityApi final {
public:
  inline static const QString kPath = QStringLiteral("/operation/activity/popUp");

  ActivityApi() = delete;

  // Empty on a failure and on a malformed answer (a payload that is not an
  // object, or an element that is not one).
  static QCoro::Task<QList<PopActivityModel>> requestPopupActivity();
  // The list of one successful payload, by the same rules.
  [[nodiscard]] static QList<PopActivityModel> fromPayload(const Json& payload);
};

}  // namespace qorvi::module::main2
