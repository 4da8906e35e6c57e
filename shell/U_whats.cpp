/*
 * Dialog for starting a WhatsApp chat in the desktop's URL handler. The number is the DDI, DDD and
 * phone boxes joined with no separator. whatsappDirectAddress builds a send address with only the
 * phone parameter, and whatsappAddress adds a text parameter with a greeting, the name and the
 * message. openAndClose opens that address, records the number and message in m_sent, and leaves
 * the dialog only when the open succeeds.
 */
#include "shell/U_whats.h"

#include "common/Deployment.h"
#include "forms/EnterMovesFocus.h"
#include "forms/WindowFrames.h"
#include "platform/dialogs/DialogService.h"
#include "platform/system/DesktopActions.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// toPercentEncoding converts to UTF-8 and escapes everything outside letters, digits and "-._~".
// For example, "Olá, x" becomes "Ol%C3%A1%2C%20x". The result is plain ASCII, so fromLatin1 loses
// nothing.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QLineEdit* edit(const char* name, const QString& preset, QWidget* parent)
{
    auto* box = new QLineEdit(preset, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* button(const char* name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

} // namespace

QString whatsappDirectAddress(const QString& number)
{
    // Only the number is encoded, not the deployment's base URL. Joining "55", "11" and "12345678"
    // gives "...?phone=551112345678" after the base.
    return deployment::whatsappSendUrl() + QStringLiteral("/?phone=") + encoded(number);
}

QString whatsappAddress(const QString& number, const QString& name, const QString& message)
{
    // Greeting, name and message are encoded as one value, so commas and spaces inside them cannot
    // break the query.
    return whatsappDirectAddress(number) + QStringLiteral("&text=") +
           encoded(QStringLiteral("Olá, aqui é: ") + name + QStringLiteral(", ") + message);
}

TFrm_Whats::TFrm_Whats(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Whats"));
    setWindowTitle(QStringLiteral("ENVIO DE MENSAGEM VIA WHATSAPP"));
    setWindowFlags(frames::systemMenuOnly());
    // Fixed size, so the grid below is laid out for exactly these dimensions.
    setFixedSize(412, 253);

    // The DDI box starts as "55" and the DDD box takes the deployment's area code; both can be
    // edited or cleared.
    edt_ddi = edit("edt_ddi", QStringLiteral("55"), this);
    edt_ddd = edit("edt_ddd", deployment::areaCode(), this);
    edtnumero = edit("edtnumero", QString(), this);
    edtnumero->setToolTip(QStringLiteral("Digite aqui somente o numero sem o DDI e sem DDD"));
    edtnome = edit("edtnome", QStringLiteral("SME- SECRETARIA DE EDUCACAO"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab leaves the memo instead of inserting a tab character, which keeps the tab order set
    // below usable.
    Memo1->setTabChangesFocus(true);
    Button1 = button("Button1", QStringLiteral("ENVIAR - COM MSG"), QStringLiteral("ENVIAR - COM MSG"), this);
    Button2 = button("Button2", QStringLiteral("LIMPAR CAMPOS"), QStringLiteral("LIMPAR CAMPOS"), this);
    Button3 = button("Button3", QStringLiteral("Sair"), QStringLiteral("SAIR"), this);
    Button4 = button("Button4", QStringLiteral("DIRETO SEM MSG"), QString(), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("DDI - PAIS"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("DDD - UF"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("TELEFONE"), this), 0, 2, 1, 2);
    grid->addWidget(edt_ddi, 1, 0);
    grid->addWidget(edt_ddd, 1, 1);
    grid->addWidget(edtnumero, 1, 2, 1, 2);
    edt_ddi->setMaximumWidth(80);
    edt_ddd->setMaximumWidth(80);
    grid->addWidget(new QLabel(QStringLiteral("Nome"), this), 2, 0, 1, 3);
    grid->addWidget(edtnome, 3, 0, 1, 4);
    grid->addWidget(Memo1, 4, 0, 4, 3);
    grid->addWidget(Button1, 4, 3);
    grid->addWidget(Button2, 5, 3);
    grid->addWidget(Button3, 6, 3);
    grid->addWidget(Button4, 8, 0, 1, 4);
    grid->setColumnStretch(2, 1);

    setTabOrder(edt_ddi, edt_ddd);
    setTabOrder(edt_ddd, edtnumero);
    setTabOrder(edtnumero, edtnome);
    setTabOrder(edtnome, Memo1);
    setTabOrder(Memo1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);

    connect(Button1, &QPushButton::clicked, this, &TFrm_Whats::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrm_Whats::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &FormDialog::leave);
    connect(Button4, &QPushButton::clicked, this, &TFrm_Whats::Button4Click);
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(false);
    installEnterMovesFocus(this);
}

void TFrm_Whats::Button1Click()
{
    const QString number = edt_ddi->text() + edt_ddd->text() + edtnumero->text();
    const QString message = Memo1->toPlainText();
    // DDI and DDD are not checked: only the phone, name and message must be non-empty.
    if (edtnumero->text().isEmpty() || edtnome->text().isEmpty() || message.isEmpty()) {
        dlg::showMessage(this, QStringLiteral("Por favor preencha todos os campos"));
        return;
    }
    openAndClose(whatsappAddress(number, edtnome->text(), message), {number, message});
}

void TFrm_Whats::Button4Click()
{
    const QString number = edt_ddi->text() + edt_ddd->text() + edtnumero->text();
    // No field is checked here, so an empty number still produces an address and opens it.
    openAndClose(whatsappDirectAddress(number), {number, QString()});
}

void TFrm_Whats::Button2Click()
{
    // The preset DDI and DDD are cleared too, so they must be typed again before sending.
    for (QLineEdit* box : {edt_ddi, edt_ddd, edtnumero, edtnome})
        box->clear();
    Memo1->clear();
    edtnumero->setFocus();
}

void TFrm_Whats::openAndClose(const QString& address, Sent sent)
{
    // The encoded parts are ASCII, so toLatin1 keeps them intact. StrictMode makes a malformed
    // address give an invalid QUrl instead of a repaired one.
    const QUrl url = QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode);
    if (!sys::openUrl(url)) {
        dlg::showError(this, QStringLiteral("Não foi possível abrir ") + address);
        return;
    }
    // m_sent is set only after a successful open. When the open fails, the dialog stays up and any
    // earlier record is kept.
    m_sent = std::move(sent);
    leave();
}
