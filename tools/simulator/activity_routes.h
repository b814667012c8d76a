// The broker's activity pop-ups as the simulator keeps them:
//   api  POST /operation/activity/popUp    -> {"activityPopUpResultList": [...]}
//        three entries for a signed-out caller (1001, 1002, 1001 again), four
//        for a signed-in one (1001, 1002, 1003 and one with an empty id);
//        signed in means a User-Session header the user book knows
//   web  /static/general/ghost/activity_<n>  the pop-up page of entry n: an
//        offer with a close button ("close_web_view") and "don't show again"
//        ("updateGlobalCache" of "activity_" + the page's "aid" to true)
// A failure or a payload that is not an object is scripted for the next
// answer with failNext / answerNextWith.
#pragma once

#include "json/json.h"

namespace qorvi::sim {

class Simulator;
class UserBook;

inline constexpr char kActivityPopUpPath[] = "/operation/activity/popUp";
inline constexpr char kActivityGhostPrefix[] = "/static/general/ghost/activity_";

class ActivityRoutes final {
public:
  ActivityRoutes(Simulator& sim, UserBook& users);

  // The lists served from now on, as they are (elements need not be objects).
  void setSignedOutList(Json list) { _signedOut = std::move(list); }
  void setSignedInList(Json list) { _signedIn = std::move(list); }
  // The next answer only: a failure with code "500", or this payload.
  void failNext();
  void answerNextWith(Json payload);

  [[nodiscard]] static Json defaultSignedOutList();
  [[nodiscard]] static Json defaultSignedInList();
  // {"activityId", "popUpUrl": "/ghost/activity_<n>", "actionUrl"}.
  [[nodiscard]] static Json entry(const QString& id, int page);

private:
  Simulator& _sim;
  Json _signedOut;
  Json _signedIn;
};

}  // namespace qorvi::sim
