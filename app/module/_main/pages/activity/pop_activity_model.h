// One activity pop-up the broker lists for the client: its id and the path of
// its page below the general web address (under "/ghost"). The server's
// "actionUrl" is read and not kept.
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::module::main2 {

struct PopActivityModel {
  QString activityId;
  QString popUpUrl;

  // Tolerant: absent or null gives the empty text, a number or a boolean its text.
  [[nodiscard]] static PopActivityModel fromJson(const Json& json);

  friend bool operator==(const PopActivityModel&, const PopActivityModel&) = default;
};

}  // namespace qorvi::module::main2
