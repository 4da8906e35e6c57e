/*
 * Gives screens two filter operations on a ClientDataSet: replace the filter text, or reload every
 * row unfiltered.
 */
#include "platform/dataset/FilterSteps.h"

#include "platform/dataset/ClientDataSet.h"

namespace ds {

void replaceFilter(ClientDataSet& dataSet, const QString& text)
{
    dataSet.filterBy(text);
}

void reloadUnfiltered(ClientDataSet& dataSet)
{
    dataSet.close();
    dataSet.setFiltered(false);
    dataSet.open();
}

} // namespace ds
