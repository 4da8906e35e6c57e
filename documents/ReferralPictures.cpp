/*
 * Supplies the pictures of the referral documents. Four are loaded from compiled-in resources
 * under ":/documents/". The letterhead is drawn from the deployment's names on the first call,
 * then kept and returned as is. Resource registration runs once, on the first resource load,
 * through a function-local static.
 */
#include "documents/ReferralPictures.h"

#include "common/Deployment.h"

#include <QFont>
#include <QPainter>

#include <cmath>

// The resources sit in a static library: nothing would pull them in without this.
static void initPictures()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, so it is wrapped in this file-level
    // function.
    Q_INIT_RESOURCE(document_pictures);
}

namespace documents {

namespace {

QImage resource(const char* name)
{
    // The comma expression runs initPictures once, during the static's first initialisation; later
    // calls skip it.
    static const bool ready = (initPictures(), true);
    Q_UNUSED(ready);
    // Unlike the letterhead, each call loads the image again. A name with no matching resource
    // gives a null QImage.
    return QImage(QStringLiteral(":/documents/") + QString::fromLatin1(name));
}

// Pixel sizes below are in the letterhead's 96 dpi pixels; it is drawn this many times finer.
constexpr int Fineness = 3;
constexpr int LetterheadWidth = 688;
constexpr int LetterheadHeight = 125;

QFont letterFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels * Fineness);
    font.setBold(bold);
    return font;
}

QImage drawLetterhead()
{
    // Drawn at 688 * 3 by 125 * 3 = 2064 x 375 pixels.
    QImage image(LetterheadWidth * Fineness, LetterheadHeight * Fineness, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // 96 / 0.0254 is about 3779.5 dots a metre; times 3 gives 11339. The image's physical size
    // therefore stays 688 x 125 pixels at 96 dpi.
    const int dotsPerMeter = int(std::lround(96.0 / 0.0254 * Fineness));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int f = Fineness;
    // The arms sit in a 120 x 116 box on the left and the emblem in a 116 square at x 568. This
    // leaves the middle strip from x 128, 432 pixels wide, for the text.
    p.drawImage(QRect(4 * f, 4 * f, 120 * f, 116 * f), coatOfArms());
    p.drawImage(QRect((LetterheadWidth - 120) * f, 4 * f, 116 * f, 116 * f), departmentEmblem());

    const QRect middle(128 * f, 0, (LetterheadWidth - 256) * f, LetterheadHeight * f);
    p.setPen(Qt::black);
    // Three lines are centred in the middle strip at y 22, 54 and 78, each in its own box.
    p.setFont(letterFont(19, true));
    p.drawText(QRect(middle.left(), 22 * f, middle.width(), 30 * f), Qt::AlignCenter,
               QStringLiteral("PREFEITURA MUNICIPAL DE ") + deployment::municipality().toUpper());
    p.setFont(letterFont(12, true));
    p.drawText(QRect(middle.left(), 54 * f, middle.width(), 22 * f), Qt::AlignCenter,
               deployment::departmentName().toUpper());
    p.setFont(letterFont(12, true));
    p.drawText(QRect(middle.left(), 78 * f, middle.width(), 22 * f), Qt::AlignCenter,
               QStringLiteral("CNPJ: ") + deployment::departmentTaxNumber());
    return image;
}

} // namespace

QImage coatOfArms()
{
    return resource("coat_of_arms.png");
}

QImage departmentEmblem()
{
    return resource("department_emblem.png");
}

QImage documentsBox()
{
    return resource("documents_box.png");
}

QImage documentsStrip()
{
    return resource("documents_strip.png");
}

QImage letterhead()
{
    static const QImage image = drawLetterhead();
    return image;
}

} // namespace documents
