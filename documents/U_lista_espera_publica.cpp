/*
 * Builds the public waiting list. The sections arrive as PublicSection values and Rows flattens
 * them into one row per section heading and one row per request, and that flattened source drives
 * a single detail band. Each detail row carries the bold SECAO field and the six list columns
 * together. Rows gives text to only one of these per row, so a heading row shows the section
 * heading and a request row shows its cells. The title prints when the lists were read, the queue
 * rule and the public-list note. The summary speaks only when there are no rows at all.
 */
#include "documents/U_lista_espera_publica.h"

#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"
#include "platform/report/ReportDataSource.h"
#include "requests/PublicWaitingList.h"

using namespace documents;
using namespace requests;
using report::Band;
using report::BandType;
using report::boldFont;
using report::regularFont;

namespace {

struct Column
{
    const char* field; // the CSV's column of the same name
    double x;
    double width;
};

// The list's own columns; school, grade and shift head each section.
const Column kColumns[] = {
    {"POSIÇÃO", 2, 18},      {"PROTOCOLO", 22, 24},       {"INICIAIS", 48, 50},
    {"NASCIMENTO", 100, 26}, {"DATA DO PEDIDO", 128, 32}, {"URGENTE", 162, 26},
};

// The field name only Rows answers, with a section heading. text() tests for it before looking in
// publicListColumns.
const QString kSection = QStringLiteral("SECAO");

} // namespace

// The sections one after another: a heading line, then the section's requests.
class TFrm_Lista_Espera_Publica::Rows final : public report::ReportDataSource
{
public:
    // Worked case: two sections holding 2 and 0 requests give the rows {0,-1}, {0,0}, {0,1},
    // {1,-1}, four in all. A section with no requests still keeps its heading row.
    explicit Rows(std::vector<PublicSection> sections) : m_sections(std::move(sections))
    {
        for (size_t s = 0; s < m_sections.size(); ++s) {
            m_rows.push_back({s, -1});
            for (size_t l = 0; l < m_sections[s].lines.size(); ++l)
                m_rows.push_back({s, static_cast<int>(l)});
        }
    }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    // Row 0 is current whenever there is any row; -1 marks an empty source.
    int currentRow() const override { return m_rows.empty() ? -1 : 0; }
    QString text(int row, const QString& field) const override
    {
        // row must lie in [0, rowCount()); it indexes m_rows directly.
        const Row& r = m_rows[static_cast<size_t>(row)];
        const PublicSection& section = m_sections[r.section];
        if (r.line < 0)
            return field == kSection ? sectionHeading(section) : QString();
        if (field == kSection)
            return {};
        // A field that is not one of publicListColumns gives an empty cell. Otherwise the
        // request's cells are built on each call and the cell at the column's index is returned,
        // so the order of publicListColumns and that of publicListCells must match.
        const qsizetype column = publicListColumns().indexOf(field);
        return column < 0 ? QString()
                          : publicListCells(section, section.lines[static_cast<size_t>(r.line)]).at(column);
    }

private:
    struct Row
    {
        size_t section;
        int line; // -1: the section's heading
    };
    std::vector<PublicSection> m_sections;
    std::vector<Row> m_rows;
};

TFrm_Lista_Espera_Publica::TFrm_Lista_Espera_Publica(std::vector<PublicSection> sections,
                                                     const QDateTime& madeAt, QObject* parent)
    : Document(QStringLiteral("Frm_Lista_Espera_Publica"), QStringLiteral("Lista de Espera Pública"), parent),
      m_rows(std::make_unique<Rows>(std::move(sections)))
{
    report::Report& rep = QuickRep1();
    rep.page() = report::PageSettings{report::Orientation::Portrait, QMarginsF(10, 10, 10, 10)};
    const report::Frame frame = report::Frame::all();

    Band& header = rep.addBand(BandType::PageHeader, 39);
    header.setFrame(frame);
    header.addPicture({4, 2}, letterhead());

    Band& title = rep.addBand(BandType::Title, 40);
    title.setFrame(frame);
    label(title, 50, 2, QStringLiteral("LISTA DE ESPERA PÚBLICA"), boldFont(16));
    label(title, 4, 11,
          QStringLiteral("Lista de %1 às %2")
              .arg(madeAt.date().toString(QStringLiteral("dd/MM/yyyy")),
                   madeAt.time().toString(QStringLiteral("HH:mm"))),
          boldFont(10))
        .named(QStringLiteral("emitida"));
    label(title, 4, 17, queueRule(), regularFont(9)).wrapIn(182, 10).named(QStringLiteral("regra"));
    label(title, 4, 28, publicListNote(), regularFont(9)).wrapIn(182, 10);

    Band& headings = rep.addBand(BandType::ColumnHeader, 6);
    headings.setFrame(frame);
    headings.setBackground(QColor(192, 192, 192));
    headings.setRepeatsOnEveryPage(true);
    Band& detail = rep.addBand(BandType::Detail, 6);
    detail.setFrame(frame);
    detail.setDetailSource(m_rows.get());
    detail.addField({2, 1}, m_rows.get(), kSection, boldFont(9)).cutTo(186);
    for (const Column& column : kColumns) {
        // fromUtf8 is used because names such as POSIÇÃO carry non-ASCII letters. The same string
        // serves as both the heading text and the field looked up in Rows.
        const QString field = QString::fromUtf8(column.field);
        headings.addLabel({column.x, 1}, field, boldFont(8));
        detail.addField({column.x, 1}, m_rows.get(), field, regularFont(9)).cutTo(column.width);
    }

    Band& summary = rep.addBand(BandType::Summary, 8);
    // Zero rows means there are no sections at all, since every section adds its heading row.
    if (m_rows->rowCount() == 0)
        summary.addLabel({2, 1}, QStringLiteral("Nenhum pedido aguardando vaga."), boldFont(9));

    Band& footer = rep.addBand(BandType::PageFooter, 8);
    addPlaceAndDate(footer, 2, 2);
    footer.addSystemData({180, 2}, report::SystemData::PageNumber, boldFont(10)).onWhite();
}

// Defaulted here, where Rows is a complete type, because unique_ptr needs the full type to delete
// it.
TFrm_Lista_Espera_Publica::~TFrm_Lista_Espera_Publica() = default;
