// The simulator's test CA in a browser trust store. The embedded browser
// (Chromium on Linux) verifies certificates against the NSS database of the
// home folder it runs in (<home>/.pki/nssdb); a CA trusted there covers
// every load of every page (sub-resources, fresh profiles, sub-window
// engines), where the browser's certificate-error override reaches only a
// page's own top-level loads. Only for a home of its own (a test's, the
// demo's): never the user's. Needs NSS's certutil (Debian libnss3-tools).
#pragma once

#include <QString>

namespace qorvi::sim {

// Adds the CA in `caPemPath` as a trusted server CA ("C,,") under
// `nickname`, creating the database (no password) when it is missing.
// False with `error` set when certutil is missing or refuses.
bool trustCaInBrowserStore(const QString& home, const QString& caPemPath, const QString& nickname,
                           QString* error = nullptr);

}  // namespace qorvi::sim
