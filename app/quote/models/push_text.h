// Texts of pushed messages as QStrings. Short texts repeat from push to push
// (symbols, the time within a second, flags and codes), so they come from a
// small table per thread that hands out the same shared string instead of
// decoding and allocating it again.
#pragma once

#include <QString>
#include <string>

namespace qorvi::quote {

[[nodiscard]] QString pushText(const std::string& utf8);
// The same for symbols, from a table of their own: times and other texts
// that change with every push never push a symbol out, so a security's
// pushes keep handing out one and the same string (which lets later steps
// recognise it without reading it).
[[nodiscard]] QString pushSymbol(const std::string& utf8);

}  // namespace qorvi::quote
