/*
 * Runs the appointment window. On the left, a month bar, year buttons and a calendar pick a day,
 * with a live clock and six action buttons below; on the right, the grid, navigator and subject
 * memo all show dm->cdsagenda through one DataSource. Construction builds the widgets, then
 * FormCreate opens the datasets, fills the panels from the injected clock and starts a one-second
 * timer. FormShow filters the list to the period between the two pickers. The buttons switch
 * between a browse state and an editing state, and FormClose asks about pending changes before
 * closing the dataset and the connection.
 */
#include "registers/U_agendamento.h"

#include "data/U_datamodulo.h"
#include "forms/GuardedSlots.h"
#include "forms/RecordMessages.h"
#include "forms/RecordSave.h"
#include "forms/ScreenParts.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/Conversions.h"
#include "platform/dataset/FilterText.h"
#include "platform/dataset/StoredProc.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/system/Locale.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DatePicker.h"
#include "registers/U_agendamento_Grid.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The names the month bar shows, position 1 to 12.
const char* const kMonthNames[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Background for even record numbers in the grid; odd rows and the selected row keep the grid's
// own colour.
const QColor kEvenRow(192, 220, 192);

// Short date, a space, then the 24-hour time with seconds, as the clock panel shows it.
QString dateTimeText(const QDateTime& now)
{
    return sys::shortDate(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("hh:mm:ss"));
}

// A raised, framed, centred label with bold text at the given pixel size, used for the month, year
// and clock panels.
QLabel* panel(QWidget* parent, const char* name, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Construction already touches the database, because FormCreate opens the agenda datasets; the
// clock is passed in so tests can fix the moment.
TForm_Agenda::TForm_Agenda(QWidget* parent, sys::Clock clock)
    : FormDialog(parent), m_clock(std::move(clock)), m_dsagenda(new dbw::DataSource(dm->cdsagenda, this)),
      m_generator(new ds::StoredProc(dm->conexao, QStringLiteral("SP_GEN_TBAGENDA_ID"), this))
{
    setObjectName(QStringLiteral("Form_Agenda"));
    setWindowTitle(QStringLiteral("Agendamentos"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(frames::systemMenuOnly());
    // the grid and the memo are typed into in every state
    m_dsagenda->setAutoEdit(true);
    // build must come before FormCreate, which writes into the panels, calendar and timer that
    // build creates.
    build();
    FormCreate();
}

TForm_Agenda::~TForm_Agenda() = default;

// NoFocus keeps keyboard focus in the grid or memo when a button is clicked; the & in each caption
// gives an Alt shortcut.
QToolButton* TForm_Agenda::flatButton(const char* name, const QString& caption)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(96, 30);
    QFont font = b->font();
    font.setBold(true);
    b->setFont(font);
    return b;
}

void TForm_Agenda::build()
{
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);

    // Left: month bar, year, calendar, clock, the six buttons.
    auto* left = new QVBoxLayout;
    m_Panel1 = panel(this, "Panel1", 18);
    left->addWidget(m_Panel1);
    m_ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    m_ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    // Positions 1 to 12 are the months. Positions 0 and 13 are one step past either end, and
    // ScrollBar1Change turns them into a wrap of the month and a change of year.
    m_ScrollBar1->setRange(0, 13);
    m_ScrollBar1->setPageStep(1);
    // Starts at January; FormCreate moves the bar to the current month.
    m_ScrollBar1->setValue(1);
    left->addWidget(m_ScrollBar1);
    auto* yearRow = new QHBoxLayout;
    m_ScrollBar2 = new QPushButton(QStringLiteral("<"), this);
    m_ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
    m_Panel3 = panel(this, "Panel3", 16);
    m_ScrollBar3 = new QPushButton(QStringLiteral(">"), this);
    m_ScrollBar3->setObjectName(QStringLiteral("ScrollBar3"));
    for (QPushButton* b : {m_ScrollBar2, m_ScrollBar3})
        b->setFixedWidth(32);
    yearRow->addWidget(m_ScrollBar2);
    yearRow->addWidget(m_Panel3, 1);
    yearRow->addWidget(m_ScrollBar3);
    left->addLayout(yearRow);
    m_Calendar1 = new QCalendarWidget(this);
    m_Calendar1->setObjectName(QStringLiteral("Calendar1"));
    m_Calendar1->setFirstDayOfWeek(Qt::Sunday);
    m_Calendar1->setNavigationBarVisible(false); // the month bar and the year buttons navigate
    m_Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_Calendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_Calendar1->setMinimumSize(280, 190);
    left->addWidget(m_Calendar1);
    m_Panel7 = panel(this, "Panel7", 13);
    left->addWidget(m_Panel7);
    auto* buttons = new QGridLayout;
    m_speed_agenda = flatButton("speed_agenda", QStringLiteral("&Agendar"));
    m_speed_desmarcar = flatButton("speed_desmarcar", QStringLiteral("&Desmarcar"));
    m_speed_salvar = flatButton("speed_salvar", QStringLiteral("&Salvar"));
    m_speed_alterar = flatButton("speed_alterar", QStringLiteral("&Alterar"));
    m_speed_cancelar = flatButton("speed_cancelar", QStringLiteral("&Cancelar"));
    m_speed_sair = flatButton("speed_sair", QStringLiteral("&Sair"));
    const QList<QToolButton*> six{m_speed_agenda,  m_speed_desmarcar, m_speed_salvar,
                                  m_speed_alterar, m_speed_cancelar,  m_speed_sair};
    // i / 2 and i % 2 lay the six buttons out in three rows of two: Agendar and Desmarcar, Salvar
    // and Alterar, Cancelar and Sair.
    for (qsizetype i = 0; i < six.size(); ++i)
        buttons->addWidget(six[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    left->addLayout(buttons);
    left->addStretch(1);
    auto* today = new QFrame(this);
    paintPanel(today, QColor(0x1f, 0x4e, 0x79));
    auto* todayLayout = new QHBoxLayout(today);
    m_Label1 = new QLabel(today);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    todayLayout->addWidget(m_Label1);
    left->addWidget(today);
    root->addLayout(left);

    // Right: navigator and period query, grid, subject.
    auto* right = new QVBoxLayout;
    auto* query = new QHBoxLayout;
    m_DBNavigator1 = new dbw::DBNavigator(this);
    m_DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    m_DBNavigator1->setDataSource(m_dsagenda);
    query->addWidget(m_DBNavigator1);
    query->addStretch(1);
    m_DateTimePicker1 = new dbw::DatePicker(this);
    m_DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    // The second picker starts at a fixed far date, so by default the period query runs from the
    // first picker's date to that end.
    m_DateTimePicker2 = new dbw::DatePicker(QDate(2030, 12, 31), this);
    m_DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    m_BitBtn1 = new QPushButton(QStringLiteral("Consultar"), this);
    m_BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    query->addWidget(m_DateTimePicker1);
    query->addWidget(m_DateTimePicker2);
    query->addWidget(m_BitBtn1);
    right->addLayout(query);
    m_DBGrid1 = new registers::AgendaGrid(m_dsagenda,
                                          {{QStringLiteral("DATA"), {}, Qt::AlignCenter},
                                           {QStringLiteral("HORA"), {}, Qt::AlignCenter},
                                           {QStringLiteral("NOME"), {}},
                                           {QStringLiteral("FONE"), {}}},
                                          this);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setCentredTitles({QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("FONE")});
    // The grid asks DBGrid1DrawColumnCell for each row's background.
    m_DBGrid1->setRowColour(&TForm_Agenda::DBGrid1DrawColumnCell);
    right->addWidget(m_DBGrid1, 3);
    auto* assunto = new QLabel(QStringLiteral("Assunto:"), this);
    paintPanel(assunto, QColor(0x2e, 0x75, 0xb6));
    assunto->setContentsMargins(6, 3, 6, 3);
    right->addWidget(assunto);
    m_DBMemo1 = new dbw::DBMemo(this);
    m_DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    m_DBMemo1->setDataSource(m_dsagenda, QStringLiteral("ASSUNTO"));
    right->addWidget(m_DBMemo1, 1);
    root->addLayout(right, 1);
    resize(1000, 620);

    m_Timer2 = new QTimer(this);
    m_Timer2->setObjectName(QStringLiteral("Timer2"));
    // One second, the finest unit of the time shown on the clock panel.
    m_Timer2->setInterval(1000);

    // Each handler below is connected through connectGuarded; only Sair connects leave directly.
    auto on = [this](auto* sender, auto signal, void (TForm_Agenda::*handler)()) {
        connectGuarded(sender, signal, this, handler);
    };
    // Enter in a picker or a cell must not press a button
    for (QPushButton* b : {m_ScrollBar2, m_ScrollBar3, m_BitBtn1})
        b->setAutoDefault(false);
    on(m_BitBtn1, &QPushButton::clicked, &TForm_Agenda::BitBtn1Click);
    on(m_ScrollBar1, &QScrollBar::valueChanged, &TForm_Agenda::ScrollBar1Change);
    on(m_ScrollBar2, &QPushButton::clicked, &TForm_Agenda::ScrollBar2Click);
    on(m_ScrollBar3, &QPushButton::clicked, &TForm_Agenda::ScrollBar3Click);
    on(m_speed_agenda, &QToolButton::clicked, &TForm_Agenda::speed_agendaClick);
    on(m_speed_alterar, &QToolButton::clicked, &TForm_Agenda::speed_alterarClick);
    on(m_speed_desmarcar, &QToolButton::clicked, &TForm_Agenda::speed_desmarcarClick);
    on(m_speed_cancelar, &QToolButton::clicked, &TForm_Agenda::speed_cancelarClick);
    on(m_speed_salvar, &QToolButton::clicked, &TForm_Agenda::speed_salvarClick);
    connect(m_speed_sair, &QToolButton::clicked, this, &TForm_Agenda::leave);
    on(m_DBGrid1, &QAbstractItemView::doubleClicked, &TForm_Agenda::DBGrid1DblClick);
    on(m_Timer2, &QTimer::timeout, &TForm_Agenda::Timer2Timer);
    // a click into the subject switches the buttons to the edit state
    m_DBMemo1->viewport()->installEventFilter(this);
}

// ---- form methods ------------------------------------------------------------------------

void TForm_Agenda::ativabanco()
{
    // The query is opened first, then the client dataset; desativabanco closes them in the same
    // order.
    dm->sqlagenda->open();
    dm->cdsagenda->open();
}

void TForm_Agenda::desativabanco()
{
    dm->sqlagenda->close();
    dm->cdsagenda->close();
}

void TForm_Agenda::ativabtn()
{
    // Browse state: Agendar, Desmarcar, Alterar and Sair on, Salvar and Cancelar off. desativabtn
    // sets the exact opposite for editing.
    for (QToolButton* b : {m_speed_agenda, m_speed_desmarcar, m_speed_alterar, m_speed_sair})
        b->setEnabled(true);
    for (QToolButton* b : {m_speed_salvar, m_speed_cancelar})
        b->setEnabled(false);
}

void TForm_Agenda::desativabtn()
{
    for (QToolButton* b : {m_speed_agenda, m_speed_desmarcar, m_speed_alterar, m_speed_sair})
        b->setEnabled(false);
    for (QToolButton* b : {m_speed_salvar, m_speed_cancelar})
        b->setEnabled(true);
}

// ---- opening and closing -----------------------------------------------------------------

void TForm_Agenda::FormCreate()
{
    ativabanco();
    // A single reading of the clock fills the calendar and the month, year and clock panels, so
    // they cannot disagree across a second or midnight boundary.
    const QDateTime now = m_clock.now();
    m_Calendar1->setSelectedDate(now.date());
    // Qt's Brazilian Portuguese long name for the month; the loop below compares it with
    // lower-case names.
    m_Panel1->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(now.date().month(), QLocale::LongFormat));
    m_Panel3->setText(now.toString(QStringLiteral("yyyy")));
    m_Panel7->setText(QStringLiteral("Hoje: ") + dateTimeText(now));
    static const char* const systemNames[] = {"janeiro",  "fevereiro", "março",    "abril",
                                              "maio",     "junho",     "julho",    "agosto",
                                              "setembro", "outubro",   "novembro", "dezembro"};
    for (int month = 1; month <= 12; ++month) {
        // On a match, setValue moves the month bar, and the change handler connected in build
        // rewrites the panel with the kMonthNames spelling and points the calendar. QScrollBar
        // emits valueChanged only when the value really changes, which is why January is left
        // alone. With no match, the bar stays at 1 while the panel keeps Qt's text.
        if (m_Panel1->text() == QString::fromUtf8(systemNames[month - 1])) {
            // In January the bar does not move and the name stays as the system writes it.
            m_ScrollBar1->setValue(month);
            break;
        }
    }
    // Fills the clock labels now rather than one second later at the first tick.
    Timer2Timer();
    m_Timer2->start();
}

void TForm_Agenda::FormShow()
{
    // The period starts today; the BitBtn1Click below then shows the appointments from today to
    // the second picker's date.
    m_DateTimePicker1->setDate(m_clock.today());
    ds::ClientDataSet* cds = dm->cdsagenda;
    cds->refresh();
    cds->last();
    BitBtn1Click();
    ativabtn();
}

void TForm_Agenda::FormClose(bool& canClose)
{
    ds::ClientDataSet* cds = dm->cdsagenda;
    // Closed first, so a cell still being typed in is settled before the dataset's state is
    // checked.
    m_DBGrid1->closeOpenEditor(true);
    // Typing into the grid or the memo opens the row by itself: ask before it is lost.
    if (cds->isActive() && (cds->isEditing() || cds->changeCount() > 0)) {
        if (dlg::askYesNo(this, QStringLiteral("Dados Alterados"), QStringLiteral("Gravar alterações?"),
                          dlg::Icon::Question, dlg::Button::Yes)) {
            if (!saveAppointment()) {
                // A refused save keeps the window open with the change still pending.
                canClose = false;
                return;
            }
        } else {
            // The change is dropped before the reload: a reload that fails is reported, and
            // the window closes all the same.
            dlg::guarded(this, [this] { speed_cancelarClick(); });
        }
    }
    // The filter is lifted before closing, so the shared dataset does not carry this window's
    // period into its next use.
    cds->setFiltered(false);
    cds->close();
    // The next dataset opened anywhere connects again.
    dm->conexao->close();
    m_Timer2->stop();
}

bool TForm_Agenda::eventFilter(QObject* watched, QEvent* event)
{
    // A press in the memo's viewport runs DBMemo1Click; the result is then left to
    // QDialog::eventFilter rather than decided here.
    if (watched == m_DBMemo1->viewport() && event->type() == QEvent::MouseButtonPress)
        DBMemo1Click();
    return QDialog::eventFilter(watched, event);
}

// ---- month, year and period ----------------------------------------------------------------

int TForm_Agenda::year() const
{
    // The year lives only as Panel3's text; toInt gives 0 if that text is not a number.
    return m_Panel3->text().toInt();
}

void TForm_Agenda::setYear(int value)
{
    m_Panel3->setText(QString::number(value));
}

void TForm_Agenda::showCalendarMonth(int month, int yearValue)
{
    // An invalid month or year, such as year 0, leaves the calendar as it is.
    const QDate first(yearValue, month, 1);
    if (!first.isValid())
        return;
    // The selected day is clamped to the target month's length: 31 January moved to February of a
    // leap year becomes the 29th.
    const int day = std::min(m_Calendar1->selectedDate().day(), first.daysInMonth());
    m_Calendar1->setSelectedDate(QDate(yearValue, month, day));
    m_Calendar1->setCurrentPage(yearValue, month);
}

void TForm_Agenda::ScrollBar1Change()
{
    const int position = m_ScrollBar1->value();
    if (position >= 1 && position <= 12)
        m_Panel1->setText(QString::fromUtf8(kMonthNames[position - 1]));
    // 13 is one step past December, so the bar goes back to 1 and the year label goes up by one.
    // Likewise 0 is one step before January and goes to 12 with the year down by one.
    if (position == 13) {
        m_ScrollBar1->setValue(1);
        setYear(year() + 1);
    }
    if (position == 0) {
        m_ScrollBar1->setValue(12);
        setYear(year() - 1);
    }
    // The bar is read again, so after a wrap the calendar shows the month the bar was set back to.
    showCalendarMonth(m_ScrollBar1->value(), year());
}

void TForm_Agenda::ScrollBar2Click()
{
    // Both year buttons keep the calendar's selected month and its day, which showCalendarMonth
    // clamps to the new month.
    setYear(year() - 1);
    showCalendarMonth(m_Calendar1->selectedDate().month(), year());
}

void TForm_Agenda::ScrollBar3Click()
{
    setYear(year() + 1);
    showCalendarMonth(m_Calendar1->selectedDate().month(), year());
}

void TForm_Agenda::BitBtn1Click()
{
    ds::ClientDataSet* cds = dm->cdsagenda;
    if (!cds->isActive())
        cds->open();
    cds->setFilterCaseInsensitive(true);
    // Keeps the appointments whose Data lies between the first picker's date and the second's,
    // both ends included, with the dates written as quoted short-date text.
    cds->setFilter(QStringLiteral("Data>=") + QuotedStr(sys::shortDate(m_DateTimePicker1->date())) +
                   QStringLiteral(" and ") + QStringLiteral("Data<=") +
                   QuotedStr(sys::shortDate(m_DateTimePicker2->date())));
    cds->setFiltered(true);
}

// ---- appointments ------------------------------------------------------------------------

void TForm_Agenda::speed_agendaClick()
{
    // The key comes from the generator procedure before the row is opened, and it goes into CONT.
    const int key = m_generator->execute(QStringLiteral("ID"));
    ds::ClientDataSet* cds = dm->cdsagenda;
    if (!cds->isActive())
        cds->open();
    cds->last();
    cds->insert();
    cds->fieldByName(QStringLiteral("CONT")).setAsInteger(key);
    const QDate picked = m_Calendar1->selectedDate();
    // The calendar's selected day becomes DATA, passed through day/month/year text and ds::toDate.
    cds->fieldByName(QStringLiteral("DATA"))
        .setAsDate(
            ds::toDate(QStringLiteral("%1/%2/%3").arg(picked.day()).arg(picked.month()).arg(picked.year())));
    // The time is typed first, in the HORA cell, and the buttons switch to the editing state.
    m_DBGrid1->setFocus();
    m_DBGrid1->selectField(QStringLiteral("HORA"));
    desativabtn();
}

void TForm_Agenda::speed_alterarClick()
{
    ds::ClientDataSet* cds = dm->cdsagenda;
    // nothing to edit in an empty list (editing there would start a row without a key)
    if (!cds->isActive() || cds->isEmpty())
        return;
    cds->edit();
    desativabtn();
}

bool TForm_Agenda::saveAppointment()
{
    // A refused change stays pending: "Salvar" tries again, "Cancelar" drops it and reloads.
    if (saveAndReport(this, *m_dsagenda, [this] { speed_cancelarClick(); },
                      {QStringLiteral("Agendamento"), QStringLiteral("Salvar")}) != SaveOutcome::Saved)
        return false;
    dm->cdsagenda->refresh();
    return true;
}

void TForm_Agenda::speed_salvarClick()
{
    m_DBGrid1->closeOpenEditor(true);
    // An empty subject is refused before any question is asked, and the row stays open in the
    // editing state.
    if (m_DBMemo1->toPlainText().isEmpty()) {
        dlg::showError(this, QStringLiteral("O campo abaixo não pode ficar em Branco"),
                       QStringLiteral("Erro"));
        return;
    }
    if (!dlg::askYesNo(this, QStringLiteral("Salvar"), QStringLiteral("Deseja Salvar o Registro?"),
                       dlg::Icon::Question, dlg::Button::Yes))
        return;
    // The buttons return to browse only when the save went through; otherwise Salvar and Cancelar
    // stay available.
    if (saveAppointment())
        ativabtn();
}

void TForm_Agenda::speed_desmarcarClick()
{
    ds::ClientDataSet* cds = dm->cdsagenda;
    // A closed or empty list, or a current row with no NOME, counts as nothing to delete.
    if (!cds->isActive() || cds->isEmpty() || cds->fieldByName(QStringLiteral("NOME")).isNull()) {
        dlg::showMessage(this, QStringLiteral("não há registro a ser apagado"));
        return;
    }
    if (!dlg::askYesNo(this, QStringLiteral("Confirmação"),
                       QStringLiteral("Tem certeza que deseja apagar o registro? "), dlg::Icon::Question,
                       dlg::Button::Yes))
        return;
    // The row is deleted and applied in one step; on failure the result goes to showDeleteFailure.
    const ds::ApplyResult result = cds->deleteRecordAndApply();
    if (!result.ok())
        record_messages::showDeleteFailure(this, result);
}

void TForm_Agenda::speed_cancelarClick()
{
    // The cell editor is closed before the row it edits is cancelled.
    m_DBGrid1->closeOpenEditor(false);
    // back in browse even when the reload after the drop fails (the server out of reach)
    const auto browse = qScopeGuard([this] { ativabtn(); });
    dm->cdsagenda->cancelRecord();
}

std::optional<QColor> TForm_Agenda::DBGrid1DrawColumnCell(int row, bool selected)
{
    // Example: grid row 1 is record 2, which is even, so it gets kEvenRow unless selected; row 0
    // is record 1 and keeps the default colour.
    const int recNo = row + 1; // record numbers count from 1
    if (selected || recNo % 2 != 0)
        return std::nullopt;
    return kEvenRow;
}

void TForm_Agenda::Timer2Timer()
{
    const QDateTime now = m_clock.now();
    // Panel7 gets the date and time and Label1 the date only, both from the same clock reading.
    m_Panel7->setText(QStringLiteral("Hoje: ") + dateTimeText(now));
    m_Label1->setText(QStringLiteral("Hoje: ") + sys::shortDate(now.date()));
}
