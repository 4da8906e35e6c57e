/*
 * Builds the masked telephone search box from one shared parsed mask, reads its text back through
 * that same mask, and empties a box with its signals blocked so that no handler sees the change.
 */
#include "forms/SearchBoxes.h"

#include "platform/widgets/EditMask.h"
#include "platform/widgets/MaskedClicks.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {
const dbw::EditMask& phoneMask()
{
    static const dbw::EditMask mask = dbw::EditMask::parse(QStringLiteral("!\\(99\\)00000-0000;1;_"));
    return mask;
}
} // namespace

QLineEdit* makePhoneBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(phoneMask().qtInputMask());
    dbw::keepClicksOnFreePositions(box);
    return box;
}

QString phoneText(const QLineEdit* box)
{
    return phoneMask().storedText(box->displayText());
}

void clearQuietly(QLineEdit* box)
{
    const QSignalBlocker blocker(box);
    box->clear();
}
