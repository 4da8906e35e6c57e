/*
 * Turns the data set's filter off for this object's lifetime, then puts back the filter state it
 * found.
 */
#include "referral/AllRowsInView.h"

#include "platform/dataset/ClientDataSet.h"

namespace referral {

AllRowsInView::AllRowsInView(ds::ClientDataSet& dataSet) : m_dataSet(dataSet), m_filtered(dataSet.filtered())
{
    m_dataSet.setFiltered(false);
}

AllRowsInView::~AllRowsInView()
{
    m_dataSet.setFiltered(m_filtered);
}

} // namespace referral
