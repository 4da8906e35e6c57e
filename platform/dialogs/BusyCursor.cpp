/*
 * Sets the wait cursor on construction and restores it exactly once, from done() or the
 * destructor.
 */
#include "platform/dialogs/BusyCursor.h"

#include <QApplication>

namespace dlg {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    done();
}

void BusyCursor::done()
{
    if (m_on)
        QApplication::restoreOverrideCursor();
    m_on = false;
}

} // namespace dlg
