/*
 * Edits sign-in accounts on a RecordScreen whose rows are opened and refreshed only in FormShow,
 * because openOnCreate is false. followProtection decides how the password box works. On a
 * protected database the box is unbound from SENHA and holds only newly typed text. On an
 * unprotected one it is bound to SENHA. It runs again on show, on new and on edit. bntgravarClick
 * hands keepPassword to dm->provlogin as a companion write, so the password is written inside the
 * save's own transaction. keepPassword checks protection again there, which catches a database
 * that was protected, or unprotected, after this window last checked. m_protected and
 * m_protectedMeanwhile carry that state between those steps.
 */
#include "registers/U_cadusuario.h"

#include "data/PasswordStore.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "forms/RecordMessages.h"
#include "platform/dialogs/DialogService.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
RecordScreen::Params usuarioParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("FrmCadUsuario");
    p.caption = QStringLiteral("Cadastro de Usuarios");
    p.heading = QStringLiteral("Cadastro de Usuários");
    p.chains = {{dm->sqllogin, dm->cdslogin}};
    p.keyField = QStringLiteral("CODIGO");
    p.keyLabel = QStringLiteral("Código");
    p.generatorProcedure = QStringLiteral("SP_GEN_USUARIO_ID");
    p.gridColumns = {{QStringLiteral("LOGIN"), QStringLiteral("Usuário")},
                     {QStringLiteral("NIVEL"), QStringLiteral("Nível")}};
    // The rows are loaded, and refreshed, each time the window is shown.
    p.openOnCreate = false;
    p.searchStrip = false;
    p.size = QSize(860, 440);
    return p;
}
} // namespace

TFrmCadUsuario::TFrmCadUsuario(QWidget* parent) : RecordScreen(usuarioParams(), parent)
{
    using dbw::CharCase;
    // The base's key editor is renamed to dbid on this screen only.
    dbcodigo()->setObjectName(QStringLiteral("dbid"));
    auto* dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("NOME"),
                           QStringLiteral("Nome do Usúario"), CharCase::Upper, 1, 0, 2);
    auto* dbusuario = addEdit(QStringLiteral("dbusuario"), QStringLiteral("LOGIN"), QStringLiteral("Usúario"),
                              CharCase::Upper, 2, 0);
    m_dbsenha = addEdit(QStringLiteral("dbsenha"), QStringLiteral("SENHA"), QStringLiteral("Senha"),
                        CharCase::Upper, 2, 1);
    m_dbsenha->setEchoMode(QLineEdit::Password);
    m_dbsenha->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
    auto* combonivel = new dbw::DBComboBox(editorArea());
    combonivel->setObjectName(QStringLiteral("combonivel"));
    combonivel->setDataSource(dataSource(), QStringLiteral("NIVEL"));
    // The levels offered are "0" to "3" plus an empty item, which lets the level be cleared.
    combonivel->setItems(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()});
    // "4", the human-resources level, is not listed and is typed in
    combonivel->setAllowTyping(true);
    addEditor(combonivel, QStringLiteral("Nível de Acesso"), 3, 0);
    m_lblsenhas = new QLabel(editorArea());
    m_lblsenhas->setObjectName(QStringLiteral("lblsenhas"));
    m_lblsenhas->setWordWrap(true);
    m_lblsenhas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Row 8, spanning both columns, sits well below the level row. Row 9 stretches below it, which
    // keeps the editors packed at the top.
    editorGrid()->addWidget(m_lblsenhas, 8, 0, 1, 2); // under the level, before the stretch
    editorGrid()->setColumnStretch(0, 1);
    editorGrid()->setColumnStretch(1, 1);
    editorGrid()->setRowStretch(9, 1);
    setNameEditor(dbnome);
    setRowEditors({dbnome, dbusuario, m_dbsenha, combonivel});
    // a password typed for one user is never left in the box for another
    connect(dataSet(), &ds::ClientDataSet::currentChanged, this, [this] {
        if (m_protected)
            m_dbsenha->clear();
    });

    // The list stands at the right of the editors.
    bodyLayout()->removeWidget(editorArea());
    bodyLayout()->removeWidget(DBGrid1());
    auto* side = new QHBoxLayout;
    side->addWidget(editorArea(), 3);
    side->addWidget(DBGrid1(), 2);
    bodyLayout()->insertLayout(0, side, 1);

    // The navigator sits in the toolbar after "Sair".
    QToolButton* sair = button(QStringLiteral("bntsair"));
    // The cast requires the toolbar holding "Sair" to be laid out by a QHBoxLayout, since
    // insertWidget is called on it.
    auto* bar = static_cast<QHBoxLayout*>(sair->parentWidget()->layout());
    auto* navigator = new dbw::DBNavigator(sair->parentWidget());
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setDataSource(dataSource());
    bar->insertWidget(bar->indexOf(sair) + 1, navigator);
}

void TFrmCadUsuario::FormShow()
{
    // The rows are opened here, not at creation. The refresh then runs on every show, including
    // the first.
    ativabanco();
    // users added at another desk since the last opening
    dataSet()->refresh();
    // Protection is re-read on each show, so a database protected since the last opening switches
    // the box over.
    followProtection();
    // The key comes from the generator procedure, so its editor stays read-only.
    dbcodigo()->setEnabled(false);
    ativabtn();
}

void TFrmCadUsuario::followProtection()
{
    // The query runs on dm->conexao, outside any save. keepPassword repeats it inside the
    // transaction.
    m_protected = passwords::isProtected(dm->conexao);
    if (m_protected) {
        // Unbinding comes before clear, so clearing the box cannot write an empty SENHA into the
        // current row.
        m_dbsenha->setDataSource(nullptr, QString());
        m_dbsenha->clear();
        m_lblsenhas->setText(
            QStringLiteral("Senhas protegidas: a senha fica guardada de forma que não pode ser "
                           "lida. Para trocar a senha de um usuário, digite a nova; deixada "
                           "em branco, a senha atual continua valendo."));
    } else {
        // When the database is not protected, the label's %1 receives the connection's attach
        // string. The text then shows the full command to run on this database.
        m_dbsenha->setDataSource(dataSource(), QStringLiteral("SENHA"));
        m_lblsenhas->setText(
            QStringLiteral("As senhas deste banco de dados estão guardadas sem proteção, legíveis por quem "
                           "tiver acesso ao banco. Para protegê-las, o administrador atualiza o programa em "
                           "todas as estações e roda:\n    quenara-db protect-passwords %1")
                .arg(fb::attachString(dm->conexao->params())));
    }
}

void TFrmCadUsuario::bntnovoClick()
{
    // Re-reading protection before the base opens the row means the box is bound, or unbound,
    // correctly for the text about to be typed.
    followProtection();
    RecordScreen::bntnovoClick();
}

void TFrmCadUsuario::bnteditarClick()
{
    followProtection();
    RecordScreen::bnteditarClick();
}

void TFrmCadUsuario::bntgravarClick()
{
    ds::ClientDataSet* cds = dataSet();
    QByteArray hash;
    // Only text actually typed is hashed. An empty protected box leaves hash empty, and
    // keepPassword then keeps the stored password.
    if (m_protected && !m_dbsenha->text().isEmpty()) {
        hash = passwords::hashOf(m_dbsenha->text());
        // what older copies read: a text none of them signs in with
        cds->fieldByName(QStringLiteral("SENHA")).setAsString(passwords::protectedMark());
    }
    // The key is read from the row before saving, because the companion write runs later, inside
    // saveRow.
    const int user = cds->fieldByName(QStringLiteral("CODIGO")).asInteger();
    // The plain text travels only when this window believes the database is unprotected.
    // keepPassword then hashes it if protection has arrived in the meantime.
    const QString senha = m_protected ? QString() : m_dbsenha->editText();
    // The flag is reset before each save, so only a keepPassword call from this save can set it.
    m_protectedMeanwhile = false;
    // user, hash and senha are captured by value, so the lambda does not depend on these locals
    // once saveRow calls it.
    dm->provlogin->setCompanionWrites([this, user, hash, senha](fb::Transaction& transaction) {
        keepPassword(transaction, user, hash, senha);
    });
    // The guard removes the companion write on every way out of this method: a failed saveRow, an
    // exception, or a normal return. No later save through provlogin will run it.
    const auto done = qScopeGuard([] { dm->provlogin->setCompanionWrites({}); });
    // On failure the box keeps what was typed, so the user can correct the row and save again.
    if (!saveRow())
        return;
    if (m_protectedMeanwhile) {
        // the row holds the mark now, not the password typed
        cds->refresh();
        followProtection();
    }
    if (m_protected)
        m_dbsenha->clear();
}

void TFrmCadUsuario::keepPassword(fb::Transaction& transaction, int user, const QByteArray& hash,
                                  const QString& senha)
{
    // Protection is checked again inside the save's transaction, because it may have changed since
    // followProtection last looked.
    if (!passwords::isProtected(transaction)) {
        // A hash means this window had written the protected mark into SENHA. Without protection
        // that hash has nowhere to go, so the save is stopped with a message.
        if (!hash.isEmpty())
            throw fb::Error(QStringLiteral("a proteção das senhas foi retirada deste banco de dados; feche e "
                                           "abra a tela para gravar a senha"));
        return;
    }
    // Example: the user types "ABC" on a protected database. hash = hashOf("ABC"), SENHA holds the
    // mark, and storeHash keeps the hash for this user's code.
    if (!hash.isEmpty()) {
        passwords::storeHash(transaction, user, hash);
        return;
    }
    // Protected since this window read it: a password in plain text never lands there. (With
    // none typed into the protected box, senha is empty and the user's password stays.)
    if (senha.isEmpty() || senha == passwords::protectedMark())
        return;
    // Example: the window opened unprotected and "ABC" was typed. An administrator protected the
    // database before the save. Here "ABC" is hashed and stored, and the flag makes bntgravarClick
    // refresh the row and rebind the box.
    passwords::storeHash(transaction, user, passwords::hashOf(senha));
    m_protectedMeanwhile = true;
}

void TFrmCadUsuario::FormClose(bool& canClose)
{
    // The datasets stay open; the next opening refreshes them.
    if (isEditState()) {
        // Closing is refused while a row is open, so an unsaved insert or edit is never left
        // behind silently.
        dlg::showMessage(this, record_messages::saveOrCancelFirst());
        canClose = false;
    }
}

bool TFrmCadUsuario::nivel()
{
    // Only access level "3" passes. The Announcing variant is passed to checkAccess, and mayDelete
    // calls this before a delete.
    return checkAccess(this, QStringLiteral("3"), AccessVariant::Announcing);
}
