/*
 * Turns the dataset's filtering off for one scope: the constructor saves the flag, the destructor
 * restores it.
 */
#include "requests/AllRowsInView.h"

#include "platform/dataset/ClientDataSet.h"

namespace requests {

AllRowsInView::AllRowsInView(ds::ClientDataSet& dataSet) : m_dataSet(dataSet), m_filtered(dataSet.filtered())
{
    m_dataSet.setFiltered(false);
}

AllRowsInView::~AllRowsInView()
{
    m_dataSet.setFiltered(m_filtered);
}

} // namespace requests
