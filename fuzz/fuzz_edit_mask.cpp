// Entry masks: any mask text with any editor or stored text; the display text always has one
// character per mask position and the stored text never more.

#include "fuzz/FuzzInput.h"
#include "platform/widgets/EditMask.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [maskBytes, textBytes] = fuzz::splitAtNul(data, size);
    const dbw::EditMask mask = dbw::EditMask::parse(QString::fromUtf8(maskBytes));
    const QString text = QString::fromUtf8(textBytes);
    mask.qtInputMask();
    mask.isBlank(text);
    mask.isComplete(text);
    fuzz::require(mask.storedText(text).size() <= mask.length());
    const QString display = mask.displayText(text);
    fuzz::require(display.size() == mask.length());
    const QString stored = mask.storedText(display);
    fuzz::require(stored.size() <= mask.length());
    fuzz::require(mask.displayText(stored).size() == mask.length());
    return 0;
}
