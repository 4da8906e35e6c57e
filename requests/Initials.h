#pragma once

#include <QString>

namespace requests {

// A child's name as a public list may show it: the first letter of each name, in capitals
// without accents, each followed by a dot ("MARIA DA SILVA SOUZA" gives "M. S. S."). The
// particles DA, DE, DO, DAS, DOS and E are left out, and so is an elided "D'" ("D'ÁVILA" gives
// "A."); a name made of particles alone keeps them. An empty name gives an empty text.
QString initialsOf(const QString& name);

} // namespace requests
