#pragma once

#include <QString>

namespace ds {

class ClientDataSet;

// The steps the screens take on a dataset's filter.

// Puts text in place of the whole filter and shows the rows it lets through, as filtering off,
// the new text and filtering on would; a text that narrows only takes rows out of the view.
void replaceFilter(ClientDataSet& dataSet, const QString& text);

// Every row again, read anew from the database: closed, filtering off, opened.
void reloadUnfiltered(ClientDataSet& dataSet);

} // namespace ds
