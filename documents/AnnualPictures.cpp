/*
 * Draws a 31 x 19 mm picture at 12 dots per mm: the coat of arms scaled to the full height on the
 * left, then, in the space to its right, the municipality's name in capitals over a green rule,
 * with the state code under the rule. coatOfArmsWithLogo draws it on the first call and keeps it
 * in a function-local static, so every later call returns that same drawing and does not read the
 * deployment's names again.
 */
#include "documents/AnnualPictures.h"

#include "common/Deployment.h"
#include "documents/ReferralPictures.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace documents {

namespace {

constexpr double DotsPerMm = 12.0; // about 300 dpi

QFont nameFont(double mm)
{
    QFont font(QStringLiteral("Arial"));
    // Millimetres become pixels at 12 a millimetre, rounded: 1.9 mm gives 22.8, so 23 pixels.
    font.setPixelSize(int(std::lround(mm * DotsPerMm)));
    font.setBold(true);
    return font;
}

QImage drawCoatOfArmsWithLogo()
{
    constexpr double width = 31;
    constexpr double height = 19;
    QImage image(int(std::lround(width * DotsPerMm)), int(std::lround(height * DotsPerMm)),
                 QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // 12 dots a millimetre is 12000 a metre; this keeps the image's own physical size at 31 x 19
    // mm.
    image.setDotsPerMeterX(int(std::lround(DotsPerMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(DotsPerMm * 1000)));

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage arms = coatOfArms();
    // The arms keep their proportions at the full 19 mm height: a 300 x 400 pixel image gives 19 *
    // 300 / 400 = 14.25 mm, and the logo then starts 0.5 mm further right.
    const double armsWidth = height * arms.width() / arms.height();
    p.drawImage(QRectF(0, 0, armsWidth * DotsPerMm, height * DotsPerMm), arms);

    // The logo: the municipality's name over a green rule.
    const QRectF logo((armsWidth + 0.5) * DotsPerMm, 0, (width - armsWidth - 0.5) * DotsPerMm,
                      height * DotsPerMm);
    p.setPen(QColor(22, 74, 140));
    p.setFont(nameFont(1.9));
    // The name is bottom-aligned in the upper half, so it ends at the centre line. The rule starts
    // 0.6 mm below the centre, and the state code is placed 1.6 mm below it.
    p.drawText(logo.adjusted(0, 0, 0, -logo.height() / 2), Qt::AlignHCenter | Qt::AlignBottom,
               deployment::municipality().toUpper());
    p.fillRect(QRectF(logo.left() + 0.5 * DotsPerMm, logo.center().y() + 0.6 * DotsPerMm,
                      logo.width() - 1.0 * DotsPerMm, 0.6 * DotsPerMm),
               QColor(32, 120, 64));
    p.setPen(QColor(40, 40, 40));
    p.setFont(nameFont(1.5));
    p.drawText(logo.adjusted(0, logo.height() / 2 + 1.6 * DotsPerMm, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               deployment::stateCode());
    return image;
}

} // namespace

QImage coatOfArmsWithLogo()
{
    static const QImage image = drawCoatOfArmsWithLogo();
    return image;
}

} // namespace documents
