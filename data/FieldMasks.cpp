/*
 * Returns the entry mask strings listed in the header, each built as a new QString on every call.
 */
#include "data/FieldMasks.h"

namespace field_masks {

QString phone()
{
    return QStringLiteral("!\\(99\\)00000-0000;1;_");
}

QString cpf()
{
    return QStringLiteral("000\\.000\\.000\\-00;1;_");
}

QString date()
{
    return QStringLiteral("!99/99/0000;1;_");
}

QString time()
{
    return QStringLiteral("!90:00;1;_");
}

} // namespace field_masks
