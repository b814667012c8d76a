// Localised texts: include this for `L10n`, the accessor per message key.
// Its body is generated at build time from the catalogue files in l10n_data/
// (see tools/l10n_gen). A key that is a C++ keyword is spelt with a trailing
// underscore: the key `export` is `L10n::export_()` and `Msg::export_`.
#pragma once

#include "app/providers/l10n/generated/l10n.h"
