/*
 * A dialog that finds a request by its protocol, or by the child's CPF and birth date, and shows
 * its status and queue position. When the database has request visits, each newly found request is
 * recorded as a visit, and the Chegada and Atendido buttons stamp its arrival and service times.
 * The current request, visit and two stamps are shared state. showVisitState rebuilds the buttons
 * and the visit text from them after every change. All times come from the injected clock, or from
 * the current time when none is given.
 */
#include "desk/U_consulta_pedido.h"

#include "data/U_datamodulo.h"
#include "documents/U_posicao_pedido.h"
#include "forms/AccessCheck.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/MaskedClicks.h"
#include "requests/Initials.h"
#include "requests/PositionSheet.h"
#include "requests/RequestVisits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// With autoDefault off, Enter in a box does not press whichever button last had focus.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* maskedBox(QWidget* parent, const char* name, const QString& mask)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setInputMask(mask);
    dbw::keepClicksOnFreePositions(box);
    return box;
}

// With an input mask, text() of an untouched CPF box holds only the separators, "..-", so this
// test tells whether anything was typed.
bool anyDigit(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("\\d")));
}

QString hourText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace

// m_canRecord is read once here, so the dialog offers visit recording only if request visits
// existed when it opened. m_preview shows a document's preview by default.
TFrm_Consulta_Pedido::TFrm_Consulta_Pedido(QWidget* parent, std::function<QDateTime()> clock,
                                           std::optional<int> deskVisit)
    : FormDialog(parent), m_clock(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }),
      m_preview([](const documents::Document& document, QWidget* owner) { document.preview(owner); }),
      m_canRecord(requests::hasRequestVisits(dm->conexao)), m_deskVisit(deskVisit)
{
    setObjectName(QStringLiteral("Consultar pedido"));
    setWindowTitle(QStringLiteral("Consultar pedido"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSystemCloseAllowed(true);
    auto* layout = new QVBoxLayout(this);

    auto* find = new QGroupBox(QStringLiteral("Encontrar o pedido"), this);
    auto* grid = new QGridLayout(find);
    m_protocolo = new QLineEdit(find);
    m_protocolo->setObjectName(QStringLiteral("edt_protocolo"));
    // The protocol accepts whole numbers from 1 to 999999999 only.
    m_protocolo->setValidator(new QIntValidator(1, 999999999, m_protocolo));
    m_cpf = maskedBox(find, "edt_cpf", QStringLiteral("000.000.000-00;_"));
    // A half-typed date such as "12/05/____" fails to parse later and counts as no birth date.
    m_nascimento = maskedBox(find, "edt_nascimento", QStringLiteral("99/99/9999;_"));
    grid->addWidget(new QLabel(QStringLiteral("PROTOCOLO (código do pedido)"), find), 0, 0);
    grid->addWidget(m_protocolo, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("ou CPF DA CRIANÇA"), find), 0, 1);
    grid->addWidget(m_cpf, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("e DATA DE NASCIMENTO"), find), 0, 2);
    grid->addWidget(m_nascimento, 1, 2);
    auto* consultar = button(find, "btn_consultar", QStringLiteral("Consultar"));
    grid->addWidget(consultar, 1, 3);
    layout->addWidget(find);

    m_resultado = new QLabel(this);
    m_resultado->setObjectName(QStringLiteral("lbl_resultado"));
    m_resultado->setWordWrap(true);
    m_resultado->setMinimumHeight(90);
    m_resultado->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_resultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_resultado->font();
    bold.setBold(true);
    m_resultado->setFont(bold);
    layout->addWidget(m_resultado, 1);

    m_atendimento = new QLabel(this);
    m_atendimento->setObjectName(QStringLiteral("lbl_atendimento"));
    m_atendimento->setWordWrap(true);
    m_atendimento->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_atendimento);

    auto* bottom = new QHBoxLayout;
    m_folha = button(this, "btn_folha_posicao", QStringLiteral("Imprimir Folha de Posição"));
    m_chegada = button(this, "btn_chegada", QStringLiteral("Chegada"));
    m_chegada->setToolTip(QStringLiteral("Marca a hora em que a família chegou"));
    m_atendido = button(this, "btn_atendido", QStringLiteral("Atendido"));
    m_atendido->setToolTip(QStringLiteral("Marca a hora em que a família foi atendida"));
    auto* sair = button(this, "btn_sair", QStringLiteral("Sair"));
    for (QPushButton* b : {m_folha, m_chegada, m_atendido})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(sair);
    layout->addLayout(bottom);
    resize(720, 360);

    // Wraps each button's handler in dlg::guarded, the same way the other screens' commands are
    // wrapped.
    auto guardedClick = [this](QPushButton* b, void (TFrm_Consulta_Pedido::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { dlg::guarded(this, [&] { (this->*handler)(); }); });
    };
    guardedClick(consultar, &TFrm_Consulta_Pedido::btn_consultarClick);
    guardedClick(m_folha, &TFrm_Consulta_Pedido::btn_folha_posicaoClick);
    guardedClick(m_chegada, &TFrm_Consulta_Pedido::btn_chegadaClick);
    guardedClick(m_atendido, &TFrm_Consulta_Pedido::btn_atendidoClick);
    connect(sair, &QPushButton::clicked, this, &FormDialog::leave);
    // No request or visit yet, so all three lower buttons start disabled.
    showVisitState();
}

void TFrm_Consulta_Pedido::btn_consultarClick()
{
    const QString code = m_protocolo->text().trimmed();
    const QDate birth = QDate::fromString(m_nascimento->text(), QStringLiteral("dd/MM/yyyy"));
    // A search needs a protocol, or a CPF with at least one digit and a full valid date. For
    // example, an empty protocol with "123.___.___-__" and "01/02/2015" passes; the same CPF with
    // no date does not.
    if (code.isEmpty() && (!anyDigit(m_cpf->text()) || !birth.isValid())) {
        showNothing(QStringLiteral("Digite o protocolo, ou o CPF da criança e a data de nascimento dela."));
        return;
    }
    // The error text depends only on whether a protocol was typed.
    const std::optional<int> found = requests::findRequest(dm->conexao, code, m_cpf->text(), birth);
    if (!found) {
        showNothing(code.isEmpty() ? QStringLiteral("Nenhum pedido com este CPF e esta data de nascimento.")
                                   : QStringLiteral("Nenhum pedido com este protocolo."));
        return;
    }
    showFound(*found);
}

void TFrm_Consulta_Pedido::showNothing(const QString& why)
{
    // Clearing both disables the sheet and both stamp buttons through showVisitState.
    m_request.reset();
    m_visit.reset();
    m_resultado->setText(why);
    showVisitState();
}

void TFrm_Consulta_Pedido::showFound(int request)
{
    // Figures are taken at the clock's current time; no data is reported the same way as an
    // unknown protocol.
    const std::optional<requests::PositionSheetData> data =
        requests::positionSheetData(dm->conexao, request, m_clock());
    if (!data) {
        showNothing(QStringLiteral("Nenhum pedido com este protocolo."));
        return;
    }
    const requests::StandingRequest& r = data->request;
    // Only the child's initials are shown, and "sem data" replaces an invalid date.
    QStringList lines = {QStringLiteral("Protocolo %1 - criança %2 - pedido de %3")
                             .arg(QString::number(r.code), requests::initialsOf(r.name),
                                  r.served.isValid() ? r.served.toString(QStringLiteral("dd/MM/yyyy"))
                                                     : QStringLiteral("sem data")),
                         QStringLiteral("Status: %1").arg(r.status.trimmed()),
                         QStringLiteral("Posição: %1").arg(requests::positionText(*data))};
    // The queue lines appear only when the request has a standing in a queue.
    if (data->standing) {
        lines << requests::urgentAheadText(*data->standing)
              << QStringLiteral("Fila: %1 / %2 / %3")
                     .arg(data->standing->place.school, data->standing->place.grade,
                          data->standing->place.shift);
    }
    m_resultado->setText(lines.join(u'\n'));
    // Only a change of request records a new visit. Looking up the same request again refreshes
    // the text but keeps the visit and its stamps.
    if (m_request != request) {
        m_request = request;
        m_visit.reset();
        recordLookUp(request);
    }
    showVisitState();
}

void TFrm_Consulta_Pedido::recordLookUp(int request)
{
    if (!m_canRecord)
        return;
    // Clears the previous visit's stamps so they are never shown against the new one; m_visit
    // stays empty if recordVisit returns none.
    m_arrived = QTime();
    m_served = QTime();
    m_visit = requests::recordVisit(dm->conexao, request, m_clock(), signedInLogin(),
                                    requests::lookupReason(), m_deskVisit);
}

void TFrm_Consulta_Pedido::showVisitState()
{
    // The sheet needs a request; the stamps need a recorded visit.
    m_folha->setEnabled(m_request.has_value());
    m_chegada->setEnabled(m_visit.has_value());
    m_atendido->setEnabled(m_visit.has_value());
    if (!m_canRecord) {
        m_atendimento->setText(requests::missingRequestVisitsText(dm->conexao));
        return;
    }
    if (!m_visit) {
        m_atendimento->clear();
        return;
    }
    // For example, request 42 with desk visit 7 and an arrival at 09:05 reads "...do pedido 42,
    // ligada ao atendimento 7 do balcão. Chegada: 09:05."
    QString text = QStringLiteral("Consulta registrada como atendimento do pedido %1").arg(*m_request);
    text += m_deskVisit ? QStringLiteral(", ligada ao atendimento %1 do balcão.").arg(*m_deskVisit)
                        : QStringLiteral(".");
    if (m_arrived.isValid())
        text += QStringLiteral(" Chegada: %1.").arg(hourText(m_arrived));
    if (m_served.isValid())
        text += QStringLiteral(" Atendida: %1.").arg(hourText(m_served));
    const QString wait = requests::waitText(m_arrived, m_served);
    if (!wait.isEmpty())
        text += QStringLiteral(" Esperou %1.").arg(wait);
    m_atendimento->setText(text);
}

void TFrm_Consulta_Pedido::btn_folha_posicaoClick()
{
    if (!m_request)
        return;
    // The sheet is built at the clock's current time; with no sheet, only a message is shown.
    const auto sheet = documents::positionSheetFor(dm->conexao, *m_request, m_clock(), this);
    if (!sheet) {
        dlg::showMessage(this, documents::noRequestForSheetText());
        return;
    }
    m_preview(*sheet, this);
}

void TFrm_Consulta_Pedido::btn_chegadaClick()
{
    if (!m_visit)
        return;
    // Each click takes a new time, both shown here and stored through stampArrival, replacing any
    // earlier arrival.
    m_arrived = m_clock().time();
    requests::stampArrival(dm->conexao, *m_visit, m_arrived);
    showVisitState();
}

void TFrm_Consulta_Pedido::btn_atendidoClick()
{
    if (!m_visit)
        return;
    // Like the arrival, each click replaces the service time in memory and in the database.
    m_served = m_clock().time();
    requests::stampServed(dm->conexao, *m_visit, m_served);
    showVisitState();
}
