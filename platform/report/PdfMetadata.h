#pragma once

#include <QString>

namespace report {

// Completes a PDF that QPdfWriter wrote: the document's author (it writes none) and, for each
// font it embedded as a subset, the subset's tag on the font's own name as well as on its
// descriptor, where readers look for it (QPdfWriter tags the descriptor alone). Done as an
// incremental update: new versions of those objects appended after the file's end, so that
// nothing already written moves. An empty author is left out. False, with the reason in error,
// when the file is not as QPdfWriter writes it.
bool completePdf(const QString& path, const QString& author, QString* error = nullptr);

} // namespace report
