#include "statistic/ping_interceptor.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::statistic;

TEST(PingInterceptor, DropsOnlyALostKeepAlivePing) {
  const std::string ping = kPushKeepAlivePingStep;
  const std::string send = kPushConnectionSendStep;
  struct Case {
    const char* name;
    Json record;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"ping then send in the detail", {{"detail", {{"stack", "#1 " + send + "\n#2 " + ping}}}}, false},
      {"at the top level", {{"stack", ping + " " + send}}, false},
      {"send alone", {{"detail", {{"stack", "#1 " + send}}}}, true},
      {"ping alone", {{"detail", {{"stack", "#1 " + ping}}}}, true},
      {"no stack", {{"detail", {{"page", "p"}}}}, true},
      {"stack not a text", {{"detail", {{"stack", {ping, send}}}}}, true},
  };
  PingInterceptor interceptor;
  for (const Case& c : cases) EXPECT_EQ(interceptor.isReport(c.record), c.reported) << c.name;
}
