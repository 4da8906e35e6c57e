/*
 * Builds and runs the common record screen. The constructor lays out the toolbar, the heading, the
 * editor grid, the search strip and the grid over the first chain's client dataset, and may open
 * every chain at once. Toolbar clicks and their shortcuts reach handlers that either put the
 * screen into edit state (desativabtn) or return it to browse (ativabtn). Each switch flips the
 * standard buttons, the row editors and the browse-only controls together. A search typed while a
 * row is open is stored, and the next ativabtn runs it. Closing is refused while the dataset is
 * editing; otherwise desativabanco closes only the chains this screen found closed.
 */
#include "forms/RecordScreen.h"
#include "forms/RecordSave.h"

#include "data/U_datamodulo.h"
#include "forms/RecordMessages.h"
#include "forms/ScreenParts.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dataset/StoredProc.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataSource.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

struct StandardButton
{
    // The object name that button(), hiddenButtons and the shortcuts look the button up by.
    const char* name;
    const char* caption;
    QStyle::StandardPixmap icon;
};

// TBPadrao, in this order; the captions double as hints.
const StandardButton kButtons[] = {
    {"bntnovo", "Novo", QStyle::SP_FileIcon},
    {"bntgravar", "Gravar", QStyle::SP_DialogSaveButton},
    {"bnteditar", "Editar", QStyle::SP_FileDialogDetailedView},
    {"bntexcluir", "Excluir", QStyle::SP_TrashIcon},
    {"bntcancelar", "Cancelar", QStyle::SP_DialogCancelButton},
    {"bntpesquisar", "Pesquisar", QStyle::SP_FileDialogContentsView},
    {"bntsair", "Sair", QStyle::SP_DialogCloseButton},
};

// Creates one toolbar button owned by parent. NoFocus means a click leaves keyboard focus where it
// was, in the editors.
QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                            const QIcon& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(64);
    return b;
}

} // namespace

// m_dataSource is built on the first chain's dataset, so chains must not be empty when the screen
// is created.
RecordScreen::RecordScreen(Params params, QWidget* parent)
    : FormDialog(parent), m_params(std::move(params)),
      m_dataSource(new dbw::DataSource(m_params.chains.front().dataSet, this))
{
    setObjectName(m_params.formName);
    setWindowTitle(m_params.caption);
    setWindowModality(Qt::ApplicationModal);
    // A fixed frame keeps only the system menu; otherwise every title-bar button is shown.
    if (m_params.fixedFrame)
        setWindowFlags(frames::systemMenuOnly());
    else
        setWindowFlags(frames::everyButton());
    // The system close works only when ignoreSystemClose is false.
    setSystemCloseAllowed(!m_params.ignoreSystemClose);
    resize(m_params.size);
    // The key generator exists only when a procedure name is given. drawKey uses it without a
    // check, so the default "Novo" needs generatorProcedure.
    if (!m_params.generatorProcedure.isEmpty())
        m_generator = new ds::StoredProc(dm->conexao, m_params.generatorProcedure, this);
    buildChrome();
    // Filtering at application level sees Enter before the focused control does; eventFilter
    // narrows this to keys aimed at this window.
    if (m_params.keyPreview)
        qApp->installEventFilter(this);
    // FormCreate: the rows are loaded before the window is shown.
    if (m_params.openOnCreate) {
        // Read before opening: true only when the first dataset was closed and this screen reads
        // it now. It lets reloadList skip a second read before the first show.
        m_rowsJustRead = !dataSet()->isActive();
        ativabanco();
    }
}

RecordScreen::~RecordScreen() = default;

// Lays out, top to bottom, the toolbar, the coloured heading, and a body holding the editor grid,
// the search strip and the grid. The body and, inside it, the grid take the stretch, so the grid
// grows with the window.
void RecordScreen::buildChrome()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_toolbar = new QFrame(this);
    m_toolbar->setObjectName(QStringLiteral("TBPadrao"));
    auto* bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    // Hidden buttons are still created and connected, so button() finds them; the shortcuts check
    // visibility and skip them.
    for (const StandardButton& b : kButtons) {
        const QString caption = QString::fromUtf8(b.caption);
        QToolButton* button =
            makeToolButton(m_toolbar, QLatin1String(b.name), caption, caption, style()->standardIcon(b.icon));
        bar->addWidget(button);
        if (m_params.hiddenButtons.contains(button->objectName()))
            button->setVisible(false);
    }
    bar->addStretch(1);
    root->addWidget(m_toolbar);

    auto* heading = new QFrame(this);
    heading->setObjectName(QStringLiteral("PnlPadrao"));
    heading->setFrameShape(QFrame::StyledPanel);
    paintPanel(heading, QColor(0x1f, 0x4e, 0x79));
    auto* headingLayout = new QHBoxLayout(heading);
    headingLayout->setContentsMargins(12, 4, 12, 4);
    m_lblmenu = new QLabel(m_params.heading, heading);
    m_lblmenu->setObjectName(QStringLiteral("lblmenu"));
    QFont headingFont = m_lblmenu->font();
    headingFont.setPixelSize(32);
    m_lblmenu->setFont(headingFont);
    headingLayout->addWidget(m_lblmenu);
    headingLayout->addStretch(1);
    root->addWidget(heading);

    auto* body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(8, 8, 8, 8);
    root->addWidget(body, 1);

    m_editorArea = new QWidget(body);
    m_editorGrid = new QGridLayout(m_editorArea);
    m_editorGrid->setContentsMargins(0, 0, 0, 0);
    m_editorGrid->setHorizontalSpacing(10);
    m_editorGrid->setVerticalSpacing(2);
    m_dbcodigo = new dbw::DBText(m_editorArea);
    m_dbcodigo->setObjectName(QStringLiteral("dbcodigo"));
    m_dbcodigo->setAlignment(m_params.keyAlignment);
    m_dbcodigo->setMinimumWidth(90);
    m_dbcodigo->setDataSource(m_dataSource, m_params.keyField);
    // The key display takes editor position (0, 0): its label goes in grid row 0 and its value in
    // grid row 1.
    addEditor(m_dbcodigo, m_params.keyLabel, 0, 0);
    m_bodyLayout->addWidget(m_editorArea);

    m_searchStrip = new QFrame(body);
    m_searchStrip->setObjectName(QStringLiteral("Panel2"));
    paintPanel(m_searchStrip, QColor(0x2e, 0x75, 0xb6));
    auto* strip = new QHBoxLayout(m_searchStrip);
    strip->setContentsMargins(8, 4, 8, 4);
    strip->addWidget(new QLabel(QStringLiteral("Digite para Localizar"), m_searchStrip));
    m_editbusca = capitalsBox(m_searchStrip, QStringLiteral("Editbusca"));
    strip->addWidget(m_editbusca, 1);
    m_searchStrip->setVisible(m_params.searchStrip);
    m_bodyLayout->addWidget(m_searchStrip);

    m_grid = new dbw::DBGrid(body);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setDataSource(m_dataSource);
    m_grid->setColumns(m_params.gridColumns);
    m_bodyLayout->addWidget(m_grid, 1);

    // Each click runs its handler through dlg::guarded. The call through a pointer to member is
    // virtual, so a screen's override of the handler is the one that runs.
    auto on = [this](const char* name, void (RecordScreen::*handler)()) {
        connect(button(QLatin1String(name)), &QToolButton::clicked, this,
                [this, handler] { dlg::guarded(this, [&] { (this->*handler)(); }); });
    };
    on("bntnovo", &RecordScreen::bntnovoClick);
    on("bntgravar", &RecordScreen::bntgravarClick);
    on("bnteditar", &RecordScreen::bnteditarClick);
    on("bntexcluir", &RecordScreen::bntexcluirClick);
    on("bntcancelar", &RecordScreen::bntcancelarClick);
    on("bntpesquisar", &RecordScreen::bntpesquisarClick);
    // "Sair" calls leave directly; setEditState disables it in edit state.
    connect(button(QStringLiteral("bntsair")), &QToolButton::clicked, this, &RecordScreen::leave);
    // Without a search prefix the box is never connected, so typing in it filters nothing.
    if (!m_params.searchPrefix.isEmpty()) {
        connect(m_editbusca, &QLineEdit::textChanged, this,
                [this] { dlg::guarded(this, [this] { EditbuscaChange(); }); });
    }
    // "Gravar" and "Cancelar" start disabled.
    button(QStringLiteral("bntgravar"))->setEnabled(false);
    button(QStringLiteral("bntcancelar"))->setEnabled(false);
    addToolbarKeys();
}

void RecordScreen::addToolbarKeys()
{
    // Ctrl+N "Novo", Ctrl+S "Gravar", Esc "Cancelar": each clicks its button, and only while the
    // button is there to be clicked.
    const std::pair<QKeySequence, const char*> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), "bntnovo"},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "bntgravar"},
        {QKeySequence(Qt::Key_Escape), "bntcancelar"},
    };
    for (const auto& [sequence, name] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setObjectName(QLatin1String(name) + QStringLiteral("Key"));
        // The name points into a literal array, so the captured QLatin1String stays valid for as
        // long as the shortcut exists.
        connect(shortcut, &QShortcut::activated, this, [this, name = QLatin1String(name)] {
            QToolButton* target = button(name);
            // This keeps a key from acting on a hidden button or on one the current state
            // disabled. For example, Ctrl+S in browse state does nothing, because "Gravar" is
            // disabled there.
            if (target && target->isVisible() && target->isEnabled())
                target->click();
        });
    }
}

// Searches only the toolbar's direct children by object name and returns null when none matches.
// Callers other than the shortcuts use the result unchecked, so the name must exist.
QToolButton* RecordScreen::button(const QString& name) const
{
    return m_toolbar->findChild<QToolButton*>(name, Qt::FindDirectChildrenOnly);
}

// position counts layout items: the standard buttons are 0 to 6 in kButtons order, and the stretch
// comes after them. Position 7 places the new button after "Sair", and position 0 before "Novo".
// The button is left unconnected, and setEditState does not touch it.
QToolButton* RecordScreen::addToolButton(const QString& name, const QString& caption, const QString& hint,
                                         int position)
{
    QToolButton* b =
        makeToolButton(m_toolbar, name, caption, hint, style()->standardIcon(QStyle::SP_FileDialogListView));
    static_cast<QHBoxLayout*>(m_toolbar->layout())->insertWidget(position, b);
    return b;
}

// Each editor row takes two grid rows, the label above the editor. Row 2, column 1 puts the label
// at grid row 4 and the editor at grid row 5. An empty label leaves its cell free.
void RecordScreen::addEditor(QWidget* editor, const QString& label, int row, int column, int columnSpan)
{
    if (!label.isEmpty())
        m_editorGrid->addWidget(new QLabel(label, m_editorArea), row * 2, column, 1, columnSpan);
    m_editorGrid->addWidget(editor, row * 2 + 1, column, 1, columnSpan);
}

// The edit is bound to field on the screen's data source. It is not added to the row editors, so
// setRowEditors must list it for it to follow the state switch and the tab order.
dbw::DBEdit* RecordScreen::addEdit(const QString& name, const QString& field, const QString& label,
                                   dbw::CharCase charCase, int row, int column, int columnSpan)
{
    auto* edit = new dbw::DBEdit(m_editorArea);
    edit->setObjectName(name);
    edit->setCharCase(charCase);
    edit->setDataSource(m_dataSource, field);
    addEditor(edit, label, row, column, columnSpan);
    return edit;
}

void RecordScreen::setRowEditors(const QList<QWidget*>& editors)
{
    m_rowEditors = editors;
    setTabChain();
}

// The chain is the row editors, then the search box, then the grid. With editors A and B the order
// is A, B, Editbusca, DBGrid1. With no editors, only the box and the grid are linked.
void RecordScreen::setTabChain()
{
    QList<QWidget*> chain = m_rowEditors;
    chain << m_editbusca << m_grid;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Always the first chain; the other chains are only opened and closed.
ds::ClientDataSet* RecordScreen::dataSet() const
{
    return m_params.chains.front().dataSet;
}

bool RecordScreen::isEditState() const
{
    return dataSet()->isEditing();
}

// ---- form methods ------------------------------------------------------------------------

void RecordScreen::ativabanco()
{
    // Recorded only on the first call, before anything here is opened. A second ativabanco while
    // the chains are open therefore does not mark them as held by a window below.
    if (m_heldOpenBelow.empty()) {
        for (const Chain& chain : m_params.chains)
            m_heldOpenBelow.push_back(chain.dataSet->isActive());
    }
    // Each source is opened before its client dataset, chain by chain in params order.
    for (const Chain& chain : m_params.chains) {
        chain.source->open();
        chain.dataSet->open();
    }
}

void RecordScreen::desativabanco()
{
    for (size_t i = 0; i < m_params.chains.size(); ++i) {
        // A window under this one that opened the dataset still shows it ("Demanda x Vagas"
        // under the requests it opened): it stays open for that window, which closes it.
        if (i < m_heldOpenBelow.size() && m_heldOpenBelow[i])
            continue;
        m_params.chains[i].source->close();
        m_params.chains[i].dataSet->close();
    }
}

// Edit state disables "Novo", "Editar", "Excluir" and "Sair" and enables "Gravar" and "Cancelar";
// browse is the reverse. Row editors are enabled only in edit state, and browse-only controls only
// in browse. Buttons added with addToolButton keep whatever state they had.
void RecordScreen::setEditState(bool editing)
{
    for (const char* name : {"bntnovo", "bnteditar", "bntexcluir", "bntsair"})
        button(QLatin1String(name))->setEnabled(!editing);
    for (const char* name : {"bntgravar", "bntcancelar"})
        button(QLatin1String(name))->setEnabled(editing);
    for (QWidget* editor : std::as_const(m_rowEditors))
        editor->setEnabled(editing);
    for (QWidget* control : std::as_const(m_browseOnly))
        control->setEnabled(!editing);
}

// std::exchange empties m_waitingSearch before the call, so a waiting search runs once, and a
// search stored during that call is kept.
void RecordScreen::ativabtn()
{
    setEditState(false);
    // a search typed while a row was open takes effect now
    if (const std::function<void()> waiting = std::exchange(m_waitingSearch, nullptr))
        waiting();
}

void RecordScreen::desativabtn()
{
    setEditState(true);
}

// ---- handlers ----------------------------------------------------------------------------

void RecordScreen::FormShow()
{
    // Every show starts in browse state. When resetSearchOnShow is set and a prefix is set,
    // clearing a non-empty box emits textChanged, which runs EditbuscaChange with the empty text.
    ativabtn();
    if (m_params.resetSearchOnShow) {
        dataSet()->setFiltered(false);
        m_editbusca->clear();
    }
}

// An open row blocks closing. Otherwise only the chains this screen opened are closed, and the box
// is emptied for the next show.
void RecordScreen::FormClose(bool& canClose)
{
    if (isEditState()) {
        dlg::showMessage(this, record_messages::saveOrCancelFirst());
        canClose = false;
        return;
    }
    desativabanco();
    m_editbusca->clear();
}

// The default key preview moves the focus to the next child on every Enter and consumes the key.
// An override that returns false lets the key through to the widget.
bool RecordScreen::FormKeyPress(QWidget* target)
{
    Q_UNUSED(target)
    focusNextChild();
    return true;
}

// Runs the generator procedure and returns the value execute reads for "ID".
int RecordScreen::drawKey()
{
    return m_generator->execute(QStringLiteral("ID"));
}

// Goes to the last row before inserting, then sets the key field at once, so the new row has its
// key before anything is typed.
void RecordScreen::insertRow(int key)
{
    ds::ClientDataSet* cds = dataSet();
    cds->last();
    cds->insert();
    cds->fieldByName(m_params.keyField).setAsInteger(key);
}

void RecordScreen::focusNameEditor()
{
    if (m_nameEditor)
        m_nameEditor->setFocus();
}

// The key is drawn first, so a generator failure throws before any row is inserted and the screen
// stays in browse.
void RecordScreen::bntnovoClick()
{
    insertRow(drawKey());
    desativabtn();
    focusNameEditor();
}

void RecordScreen::bnteditarClick()
{
    // nothing to edit in an empty list (editing there would start a row without a key)
    if (dataSet()->isEmpty())
        return;
    dataSet()->edit();
    desativabtn();
    focusNameEditor();
}

// Reads the name editor by its widget kind, trying the data-bound types before a plain QLineEdit.
// With no name editor, or an editor of another kind, it returns empty, and saveRow then refuses
// the save as a missing name.
QString RecordScreen::nameEditorText() const
{
    if (auto* edit = qobject_cast<dbw::DBEdit*>(m_nameEditor))
        return edit->editText();
    if (auto* combo = qobject_cast<dbw::DBComboBox*>(m_nameEditor))
        return combo->fieldText();
    if (auto* memo = qobject_cast<dbw::DBMemo*>(m_nameEditor))
        return memo->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(m_nameEditor))
        return line->text();
    return {};
}

// The name check comes first: a blank name shows a message and keeps the row open. After the save,
// Saved shows a message and returns to browse. KeptAsTyped keeps edit state and refocuses the name
// editor. Dropped returns false with the screen already in browse, because the drop passed in is
// bntcancelarClick.
bool RecordScreen::saveRow()
{
    if (nameEditorText().trimmed().isEmpty()) {
        dlg::showMessage(this, record_messages::nameRequired());
        focusNameEditor();
        return false;
    }
    switch (saveAndReport(this, *m_dataSource, [this] { bntcancelarClick(); })) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::KeptAsTyped:
        focusNameEditor();
        return false;
    case SaveOutcome::Dropped:
        return false;
    }
    dlg::showMessage(this, record_messages::saved());
    ativabtn();
    return true;
}

void RecordScreen::bntgravarClick()
{
    saveRow();
}

void RecordScreen::bntexcluirClick()
{
    deleteRow();
}

// Three silent exits come before any delete: an empty list, mayDelete returning false, or the user
// not answering Yes. Only after these does the delete run. A refusal is reported, and the result
// is returned either way.
std::optional<ds::ApplyResult> RecordScreen::deleteRow()
{
    ds::ClientDataSet* cds = dataSet();
    if (cds->isEmpty())
        return std::nullopt;
    if (!mayDelete())
        return std::nullopt;
    if (!dlg::askYesNo(this, record_messages::deleteTitle(), record_messages::deleteQuestion(),
                       dlg::Icon::Question, dlg::Button::Yes))
        return std::nullopt;
    const ds::ApplyResult result = cds->deleteRecordAndApply();
    if (!result.ok())
        record_messages::showDeleteFailure(this, result);
    return result;
}

void RecordScreen::bntcancelarClick()
{
    // The row is dropped even when the reload after it fails (the server out of reach): the
    // screen is back in browse, "Sair" enabled, before that failure is reported.
    std::exception_ptr reloadFailure;
    // Only std::exception is caught. It is held while the state switches back to browse, then
    // rethrown to the caller, which is dlg::guarded when the click comes from the toolbar.
    try {
        dataSet()->cancelRecord();
    } catch (const std::exception&) {
        reloadFailure = std::current_exception();
    }
    // This also runs any waiting search, before a held failure is rethrown.
    ativabtn();
    if (reloadFailure)
        std::rethrow_exception(reloadFailure);
}

// The filter text is read when the search runs, not when it is typed. A search that waited through
// an edit therefore uses what the box holds at that moment.
void RecordScreen::EditbuscaChange()
{
    search([this] {
        ds::replaceFilter(*dataSet(), prefixSearchFilter(m_params.searchPrefix, m_editbusca->text()));
    });
}

// Outside edit state, any waiting search is discarded and apply runs at once. In edit state, apply
// replaces whichever search was waiting.
void RecordScreen::search(std::function<void()> apply)
{
    if (isEditState()) {
        m_waitingSearch = std::move(apply);
        return;
    }
    m_waitingSearch = nullptr;
    apply();
}

bool RecordScreen::reloadList()
{
    if (isEditState())
        return false;
    ds::ClientDataSet* cds = dataSet();
    // Reuses the rows read by the constructor only while that read is fresh, the dataset is open
    // and it has no pending changes. Otherwise reloadUnfiltered reads them again.
    if (m_rowsJustRead && cds->isActive() && cds->changeCount() == 0) {
        // The show sequence right after FormCreate: the rows were read a moment ago.
        cds->setFiltered(false);
        cds->first();
        return true;
    }
    ds::reloadUnfiltered(*cds);
    return true;
}

// ---- window events -----------------------------------------------------------------------

void RecordScreen::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Cleared only after the base show handling, so a reloadList run inside it can still reuse the
    // rows the constructor read.
    m_rowsJustRead = false;
}

// Sees key presses for the whole application. Enter or keypad Enter counts only when the receiver
// is a widget in this window and the screen is visible; every other event passes on to
// QDialog::eventFilter.
bool RecordScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget &&
            widget->window() == this && isVisible())
            return FormKeyPress(widget);
    }
    return QDialog::eventFilter(watched, event);
}
