/*
 * Builds the registration form and its receipt on one referral sheet. The header carries the
 * municipal pictures and deployment texts, and rows of captions and values follow on the sheet's
 * title band. Three sources feed it: cadastro gives the candidate's data, presidente the heading's
 * date, and cronograma the enrolment periods. Each row is laid out by a short-lived Line. Line
 * measures every caption with a shared TextMetrics and starts the next item just past it, so
 * values follow their captions whatever the font size.
 */
#include "documents/U_rel_cad_escolar.h"

#include "common/Deployment.h"
#include "documents/AnnualPictures.h"
#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"
#include "platform/report/TextMetrics.h"

using namespace documents;
using report::Band;
using report::boldFont;
using report::FontSpec;
using report::regularFont;
using report::ReportDataSource;

namespace {

constexpr double Gap = 1.5; // between a caption and its value, in mm

// Lays a line out from left to right: captions as they are, values a gap after them.
class Line final
{
public:
    // Starts the cursor at (x, y). y never changes, so each Line is one row. The band and the
    // metrics are held by reference and must outlive the Line, as they do for the temporaries
    // built in the constructor.
    Line(Band& band, report::TextMetrics& metrics, double x, double y)
        : m_band(band), m_metrics(metrics), m_x(x), m_y(y)
    {
    }

    Line& caption(const QString& text, const FontSpec& font)
    {
        label(m_band, m_x, m_y, text, font);
        // Example: a caption 12 wide at x 4 moves the cursor to 4 + 12 + 1.5 = 17.5, where the
        // next item starts.
        m_x += m_metrics.widthMm(font, text) + Gap;
        return *this;
    }
    // Cut to its width.
    Line& value(const ReportDataSource& source, const QString& field, const FontSpec& font, double width)
    {
        data(m_band, m_x, m_y, source, field, font, width);
        // Values advance by their fixed width rather than by their text, so whatever follows a
        // value keeps its place whatever is printed.
        m_x += width + Gap;
        return *this;
    }
    // As wide as a full date, and cut there.
    Line& date(const ReportDataSource& source, const QString& field, const FontSpec& font)
    {
        // The width is measured in the value's own font, so an 8-point date takes less room than a
        // 10-point one.
        return value(source, field, font, m_metrics.widthMm(font, QStringLiteral("00/00/0000")));
    }
    Line& at(double x)
    {
        // This jumps to a fixed x, so a second group of items starts at the same place on every
        // row whatever the first group's width.
        m_x = x;
        return *this;
    }

private:
    Band& m_band;
    report::TextMetrics& m_metrics;
    double m_x;
    double m_y;
};

QString underscores(int count)
{
    // These are the signature blanks. Their width then comes from the font's measure, like any
    // caption's.
    return QString(count, u'_');
}

void addHeader(Band& header)
{
    // The coat of arms spans x 3 to 34 and the emblem spans x 161 to 187.
    header.addStretchedPicture({3, 10}, {31, 19}, coatOfArmsWithLogo()).named(QStringLiteral("brasao"));
    header.addStretchedPicture({161, 7.5}, {26, 24}, departmentEmblem()).named(QStringLiteral("emblema"));
    // Centred between the two pictures.
    constexpr double left = 36;
    // The text box runs from 36 to 36 + 123 = 159, which keeps it clear of both pictures.
    constexpr double width = 123;
    auto centred = [&](double y, const QString& text, double points) {
        // Each line goes through fittedLabel with the same left edge and width and is centred
        // horizontally in that box.
        fittedLabel(header, left, y, text, boldFont(points), width).aligned(Qt::AlignHCenter);
    };
    // Top to bottom, the texts are set at 18, 12, 12, 8 and 8 points; all but the department line
    // come from deployment functions.
    centred(3, deployment::municipalGovernmentName(), 18);
    centred(11.5, QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"), 12);
    centred(17.5, QStringLiteral("ESTADO DE ") + deployment::stateName(), 12);
    centred(24.5, deployment::departmentAddress(), 8);
    centred(29,
            QStringLiteral("CNPJ: ") + deployment::departmentTaxNumber() + QStringLiteral(" - E-mail: ") +
                deployment::departmentEmail() + QStringLiteral(" - Fone: ") +
                deployment::departmentTelephone(),
            8);
}

} // namespace

TFrm_Rel_Cad_Escolar::TFrm_Rel_Cad_Escolar(const ReportDataSource& cadastro,
                                           const ReportDataSource& presidente,
                                           const ReportDataSource& cronograma, QObject* parent)
    : Document(QStringLiteral("Frm_Rel_Cad_Escolar"), QStringLiteral("Ficha de Inscrição"), parent)
{
    aboutPerson(cadastro, QStringLiteral("NOME_ALUNO"));
    const ReferralSheet sheet = addReferralSheet(QuickRep1(), QColor(Qt::black), true);
    addHeader(*sheet.header);

    Band& body = *sheet.title;
    const FontSpec text = regularFont(10);
    const FontSpec value = boldFont(10);
    const FontSpec small = regularFont(8);
    const FontSpec smallBold = boldFont(8);
    // The field names are ASCII, so QLatin1String is enough for the lookups.
    const auto field = [](const char* name) { return QLatin1String(name); };
    // One TextMetrics serves every row; each Line only borrows it.
    report::TextMetrics metrics;

    // The heading's date comes from presidente, not cadastro, and is 60 wide at 20 points.
    Line(body, metrics, 22, 3)
        .caption(QStringLiteral("CADASTRO ESCOLAR - "), boldFont(20))
        .value(presidente, field("DATA_VIGENTE"), boldFont(20), 60);
    Line(body, metrics, 4, 15)
        .caption(QStringLiteral("FICHA DE INSCRIÇÃO DO CANDIDATO - INSCRIÇÃO: Nº "), value)
        .value(cadastro, field("CONTROLE_INTERNO"), value, 20);
    // The school value ends at 4 + w + 1.5 + 100, where w is the caption's width, so it stays left
    // of the jump to 136 only while "Posto:" is at most 30.5 wide.
    Line(body, metrics, 4, 23)
        .caption(QStringLiteral("Posto:"), text)
        .value(cadastro, field("NOME_ESCOLA"), value, 100)
        .at(136)
        .caption(QStringLiteral("Municipio: ") + deployment::municipality().toUpper() + u'/' +
                     deployment::stateCode(),
                 text);
    Line(body, metrics, 4, 30)
        .caption(QStringLiteral("Vaga Solitidada:"), text)
        .value(cadastro, field("NOME_SERIE"), value, 100);
    Line(body, metrics, 4, 37)
        .caption(QStringLiteral("Nas vagas para creche o responsavel apresentou declaração de traballho?"),
                 text)
        .value(cadastro, field("DECL_TRABALHO"), value, 15);
    Line(body, metrics, 4, 44)
        .caption(QStringLiteral("Nome do(a) Candidato(a):"), text)
        .value(cadastro, field("NOME_ALUNO"), value, 140);
    // The date value is a fixed 20 wide, so the long note after it always starts at the same
    // distance from its caption.
    Line(body, metrics, 4, 51)
        .caption(QStringLiteral("nascido(a) em"), text)
        .value(cadastro, field("DATA_NASC"), value, 20)
        .caption(
            QStringLiteral("(Data base: Candidato que completar a idadte ate 31/03 do ano subsequente)."),
            text);
    Line(body, metrics, 4, 58)
        .caption(QStringLiteral("Endereço Completo (Rua):"), text)
        .value(cadastro, field("ENDERECO"), value, 140);
    Line(body, metrics, 4, 65)
        .caption(QStringLiteral("Bairro:"), text)
        .value(cadastro, field("BAIRRO"), value, 90)
        .at(118)
        .caption(QStringLiteral("Contato:"), text)
        .value(cadastro, field("CONTATO_1"), value, 40);
    Line(body, metrics, 4, 72)
        .caption(QStringLiteral("Comprovante de residencia:"), text)
        .value(cadastro, field("DECL_ENDERECO"), value, 25);
    Line(body, metrics, 4, 79)
        .caption(QStringLiteral("Informações sobre o tipo de deficiencia e/ou transtornos globais do "
                                "desenvolvimento do candidato"),
                 text);
    Line(body, metrics, 4, 86)
        .caption(QStringLiteral("Qual?"), text)
        .value(cadastro, field("DEFICIENCIA"), value, 170);
    // The signature blank is a caption too, so "Data:" follows the underscores at their measured
    // width.
    Line(body, metrics, 4, 98)
        .caption(QStringLiteral("Assinatura do cadastrante:"), text)
        .caption(underscores(39), text)
        .caption(QStringLiteral("Data:"), text)
        .value(cadastro, field("DATA_ATENDIMENTO"), value, 22);
    Line(body, metrics, 4, 108)
        .caption(QStringLiteral("Assinatura do servidor responsavel pelo cadastramento"), text)
        .caption(underscores(42), text);
    // A row of 87 bold '>' marks divides the form above from the receipt below.
    Line(body, metrics, 4, 117).caption(QString(87, u'>'), value);

    // The receipt: what the family takes home.
    Line(body, metrics, 4, 125)
        .caption(QStringLiteral("RECIBO DE INSCRIÇÃO DO CANDIDATO - GUARDÁ-LO PARA EVENTUAL COMPROVAÇÃO"),
                 boldFont(11));
    // The receipt repeats the school, number, name, date and requested place from the same
    // cadastro fields as the form, so both halves show the same values.
    Line(body, metrics, 4, 134)
        .caption(QStringLiteral("POSTO:"), text)
        .value(cadastro, field("NOME_ESCOLA"), value, 100)
        .at(128)
        .caption(QStringLiteral("INSCRIÇÃO Nº"), text)
        .value(cadastro, field("CONTROLE_INTERNO"), value, 20);
    Line(body, metrics, 4, 141)
        .caption(QStringLiteral("Nome do Candidato"), text)
        .value(cadastro, field("NOME_ALUNO"), value, 140);
    Line(body, metrics, 4, 150)
        .caption(QStringLiteral("Assinatura do servidor"), text)
        .caption(underscores(39), text)
        .caption(QStringLiteral("Data:"), text)
        .value(cadastro, field("DATA_ATENDIMENTO"), value, 22);
    Line(body, metrics, 4, 157)
        .caption(QStringLiteral("Vaga Solicitada:"), text)
        .value(cadastro, field("NOME_SERIE"), value, 100);
    Line(body, metrics, 4, 166)
        .caption(
            QStringLiteral("QUALQUER INFORMAÇÃO OU DOCUMENTOS FALSO TORNARÁ NULO O CADASTRO DO CANDIDATO"),
            text);
    Line(body, metrics, 4, 174).caption(QStringLiteral("ATENÇÃO PARA A DATA DA MATRICULA"), value);
    Line(body, metrics, 4, 181)
        .caption(QStringLiteral("> 1º Terá vaga assegurada o candidato cadastrado que efetuara a matricula "
                                "no prazo abaixo.*"),
                 small);
    Line(body, metrics, 4, 186)
        .caption(QStringLiteral("> 2º - O candidato que não realizar a matrícula no prazo previsto "
                                "será reencaminhado para escola onde houver vaga remanescente."),
                 small);
    // The period's start and end come from cronograma. Each date is as wide as "00/00/0000" in the
    // small bold font, so the "A" between them keeps its spot whatever the dates are.
    Line(body, metrics, 4, 194)
        .caption(QStringLiteral("*MATRICULA . ED. INFANTIL - "), smallBold)
        .date(cronograma, field("DATA_I_E_I"), smallBold)
        .caption(QStringLiteral("A"), smallBold)
        .date(cronograma, field("DATA_F_E_I"), smallBold);
    Line(body, metrics, 4, 200)
        .caption(QStringLiteral("*MATRICULA ED. FUNDAMENTAL - "), smallBold)
        .date(cronograma, field("DATA_I_E_F"), smallBold)
        .caption(QStringLiteral("A"), smallBold)
        .date(cronograma, field("DATA_F_E_F"), smallBold);
}
