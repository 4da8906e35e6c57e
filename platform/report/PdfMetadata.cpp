/*
 * Adds an author and the font subset tags to a finished PDF by appending an incremental update
 * instead of rewriting the file. completePdf reads the trailer and the last cross-reference table,
 * whose dictionaries are collected by object number. The Info dictionary and the font dictionaries
 * that need changing are gathered in one map, then appended with a new cross-reference section and
 * a trailer whose /Prev points to the old one. A layout other than expected is reported as an
 * error, and with nothing to change the file is left untouched.
 */
#include "platform/report/PdfMetadata.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <map>

namespace report {

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A PDF text string that holds any character: UTF-16BE with its byte-order mark, in hex.
QByteArray pdfText(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        // Each UTF-16 code unit is written high byte first, so "Zé" becomes <FEFF005A00E9>.
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

QString latin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// The dictionaries of the objects the file's last cross-reference table lists, by number;
// streams left out. Empty when the table cannot be read.
std::map<int, QByteArray> dictionaries(const QByteArray& pdf, qsizetype xrefAt)
{
    std::map<int, QByteArray> result;
    if (pdf.mid(xrefAt, 4) != "xref")
        return result;
    static const QRegularExpression subsection(QStringLiteral("^(\\d+) (\\d+)\\s*$"));
    // Entries begin on the line after "xref"; with no newline, at becomes 0 and the loop does not
    // run.
    qsizetype at = pdf.indexOf('\n', xrefAt) + 1;
    while (at > 0 && at < pdf.size()) {
        const qsizetype lineEnd = pdf.indexOf('\n', at);
        const QRegularExpressionMatch header = subsection.match(latin1(pdf.mid(at, lineEnd - at)));
        if (!header.hasMatch())
            break; // "trailer"
        at = lineEnd + 1;
        const int first = header.captured(1).toInt();
        const int count = header.captured(2).toInt();
        // Each entry is a ten-digit offset, a space, a five-digit generation, a space and n or f,
        // so byte 17 tells in use from free; the subsection "5 3" covers objects 5, 6 and 7.
        for (int i = 0; i < count; ++i, at += 20) { // entries are 20 bytes each
            const QByteArray entry = pdf.mid(at, 18);
            if (entry.size() < 18 || entry[17] != 'n')
                continue;
            const qsizetype objectAt = entry.left(10).toLongLong();
            // The body runs from after the first "obj" at the offset to the next "endobj"; bodyAt
            // below 3 means no "obj" was found.
            const qsizetype bodyAt = pdf.indexOf("obj", objectAt) + 3;
            const qsizetype endAt = pdf.indexOf("endobj", bodyAt);
            if (bodyAt < 3 || endAt < 0)
                continue;
            const QByteArray body = pdf.mid(bodyAt, endAt - bodyAt).trimmed();
            // Only dictionaries are kept, and any body mentioning "stream" is dropped, so stream
            // objects are never rewritten.
            if (body.startsWith("<<") && !body.contains("stream"))
                result[first + i] = body;
        }
    }
    return result;
}

// The subset tags of the embedded fonts' names: for each font, the object number of its
// descriptor and the tagged name the descriptor gives.
void tagSubsetFonts(std::map<int, QByteArray>& objects, std::map<int, QByteArray>& changed)
{
    static const QRegularExpression taggedName(QStringLiteral("/FontName /([A-Z]{6})\\+(\\S+)"));
    static const QRegularExpression descriptor(QStringLiteral("/FontDescriptor (\\d+) 0 R"));
    static const QRegularExpression descendant(QStringLiteral("/DescendantFonts \\[\\s*(\\d+) 0 R"));
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont /(\\S+)"));
    std::map<int, QByteArray> tagOfFont; // font object, tagged name
    // First pass: a font dictionary pointing to a descriptor takes the descriptor's tagged
    // FontName, six capital letters, "+" and the name.
    for (const auto& [number, body] : objects) {
        const QRegularExpressionMatch uses = descriptor.match(latin1(body));
        if (!body.contains("/Type /Font") || !uses.hasMatch())
            continue;
        const auto described = objects.find(uses.captured(1).toInt());
        if (described == objects.end())
            continue;
        const QRegularExpressionMatch tag = taggedName.match(latin1(described->second));
        if (tag.hasMatch())
            tagOfFont[number] = (tag.captured(1) + u'+' + tag.captured(2)).toLatin1();
    }
    // Second pass: a font whose first descendant got a tag takes the same one, so the parent
    // font's BaseFont matches too.
    for (const auto& [number, body] : objects) {
        const QRegularExpressionMatch child = descendant.match(latin1(body));
        if (child.hasMatch() && tagOfFont.count(child.captured(1).toInt()))
            tagOfFont[number] = tagOfFont[child.captured(1).toInt()];
    }
    for (const auto& [number, tagged] : tagOfFont) {
        QByteArray body = changed.count(number) ? changed[number] : objects[number];
        const QRegularExpressionMatch base = baseFont.match(latin1(body));
        // A BaseFont already equal to the tagged name is left alone, so a font needing no change
        // adds nothing to the update.
        if (!base.hasMatch() || base.captured(1).toLatin1() == tagged)
            continue;
        body.replace(base.capturedStart(), base.capturedLength(), QByteArray("/BaseFont /" + tagged));
        changed[number] = body;
    }
}

} // namespace

bool completePdf(const QString& path, const QString& author, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(error, file.errorString());
    // readAll leaves the file position at the end, so the write below appends to the original
    // bytes.
    const QByteArray pdf = file.readAll();
    const QString notAsWritten = QStringLiteral("o PDF %1 não está como o esperado").arg(path);

    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch end = startXref.match(latin1(pdf.right(64)));
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (!end.hasMatch() || trailerAt < 0)
        return fail(error, notAsWritten);
    // The trailer text runs from the last "trailer" to the last "startxref"; its Size, Root and
    // Info carry over into the new trailer.
    const QString trailer = latin1(pdf.mid(trailerAt, pdf.lastIndexOf("startxref") - trailerAt));
    static const QRegularExpression sizeKey(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression rootKey(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression infoKey(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch size = sizeKey.match(trailer);
    const QRegularExpressionMatch root = rootKey.match(trailer);
    const QRegularExpressionMatch info = infoKey.match(trailer);
    std::map<int, QByteArray> objects = dictionaries(pdf, end.captured(1).toLongLong());
    if (!size.hasMatch() || !root.hasMatch() || !info.hasMatch() || objects.empty())
        return fail(error, notAsWritten);

    std::map<int, QByteArray> changed;
    const int infoNumber = info.captured(1).toInt();
    if (!author.isEmpty()) {
        // The Author entry goes just before the Info dictionary's closing ">>"; an Info object
        // absent from the table gives an empty body and fails here.
        QByteArray dictionary = objects[infoNumber];
        const qsizetype close = dictionary.lastIndexOf(">>");
        if (close < 0)
            return fail(error, notAsWritten);
        changed[infoNumber] = dictionary.insert(close, QByteArray("/Author " + pdfText(author) + '\n'));
    }
    tagSubsetFonts(objects, changed);
    if (changed.empty())
        return true;

    // The update starts with a newline so its first object never joins the old %%EOF line.
    QByteArray update("\n");
    std::map<int, qsizetype> offsets;
    for (const auto& [number, body] : changed) {
        // Each object's offset is where it will sit once the update follows the original bytes.
        offsets[number] = pdf.size() + update.size();
        update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype xrefOffset = pdf.size() + update.size();
    update += "xref\n";
    // One subsection per changed object, with its offset padded to ten digits: object 12 at byte
    // 4821 gives "12 1" and then "0000004821 00000 n ", twenty bytes with the newline.
    for (const auto& [number, offset] : offsets)
        update += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
                  " 00000 n \n";
    // /Size stays unchanged because no object numbers are added, and /Prev links the previous
    // cross-reference table.
    update += "trailer\n<<\n/Size " + size.captured(1).toLatin1() + "\n/Root " + root.captured(1).toLatin1() +
              "\n/Info " + QByteArray::number(infoNumber) + " 0 R\n/Prev " + end.captured(1).toLatin1() +
              "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    if (file.write(update) != update.size() || !file.flush())
        return fail(error, file.errorString());
    return true;
}

} // namespace report
