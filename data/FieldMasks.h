#pragma once

#include <QString>

// The entry masks that declared fields carry, in the notation dbw::EditMask reads.
namespace field_masks {

QString phone(); // "!\(99\)00000-0000;1;_"
QString cpf();   // "000\.000\.000\-00;1;_"
QString date();  // "!99/99/0000;1;_"
QString time();  // "!90:00;1;_", hours and minutes

} // namespace field_masks
