/*
 * The sign-in window: it builds its layout by hand, checks a login and password against the users
 * query, slows down repeated failures and shows network status. Showing the window opens the login
 * data and fills in the version and local address at once; the external address follows when the
 * echo service answers. A one-second timer refreshes the connection label. A successful sign-in
 * filters the users query to that user's row, emits signedIn and hides the window, and any other
 * close is refused. The free functions at the end give the version text and the external and local
 * addresses.
 */
#include "shell/U_login.h"

#include "common/Deployment.h"
#include "data/PasswordStore.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "forms/EnterMovesFocus.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/system/DesktopActions.h"
#include "platform/system/HttpGet.h"
#include "platform/system/NetworkInfo.h"
#include "shell/PictureButton.h"
#include "shell/StatusPanels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QValidator>
#include <QVersionNumber>

#include <algorithm>

// Starts null; nothing in this file assigns it.
TFrmLogin* FrmLogin = nullptr;

namespace {

// Bounds the echo request: offline, the form would otherwise wait for the network's own give-up.
constexpr int kEchoTimeoutMs = 3000;

// Failed sign-ins in a row answered at once; after them, the wait before the next try starts
// at a second and doubles up to half a minute.
constexpr int kFreeTries = 5;
constexpr int kLongestWaitSeconds = 30;

// A function-local static, so it exists before its first use. An empty URL means the deployment's
// echo service is used.
QUrl& echoOverride()
{
    static QUrl url;
    return url;
}

// Letters become capitals as they are typed (and pasted).
class CapitalsValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Every input is Acceptable, so nothing typed is rejected; only the case changes.
        input = input.toUpper();
        return Acceptable;
    }
};

// The password box shows "*" for every character, whatever the style's own mask.
class StarMaskStyle final : public QProxyStyle
{
public:
    // Wraps a fresh copy of the application's current style, made by name, so the password box
    // keeps the same look. The proxy takes ownership of that copy.
    StarMaskStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QPushButton* pictureButton(const QString& name, const QString& text, const QString& icon, const QString& hint,
                           QWidget* parent)
{
    auto* button = new QPushButton(QIcon(shellPicture(icon)), text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIconSize({24, 24});
    button->setMinimumHeight(36);
    return button;
}

} // namespace

TFrmLogin::TFrmLogin(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("Quenara Sistemas - SME"));
    setFixedSize(744, 283);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* left = new BackgroundPicture(QStringLiteral("fundo_login.png"), this);
    left->setFixedWidth(310);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 6, 0, 0);
    lbl_rede = boldLabel(QStringLiteral("rede"), left);
    lbl_rede->setObjectName(QStringLiteral("lbl_rede"));
    lbl_rede->setContentsMargins(8, 0, 0, 0);
    setTextColor(lbl_rede, QColor(0x4C, 0xFF, 0x4C)); // a green that reads on the dark picture
    stat1 = new StatusPanels(QStringLiteral("stat1"), 22,
                             {{150, QColor(0x00, 0x00, 0x80), false}, {150, Qt::red, false}}, left);
    stat1->setToolTip(QStringLiteral("IP Externo e IP interno"));
    leftLayout->addWidget(lbl_rede);
    leftLayout->addStretch(1);
    leftLayout->addWidget(stat1);
    root->addWidget(left);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(22, 14, 22, 10);
    right->setSpacing(6);
    auto* title = boldLabel(QStringLiteral("Acesso ao Sistema"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    title->setFont(titleFont);
    lblversao = new QLabel(QStringLiteral("Versão....:"), this);
    lblversao->setObjectName(QStringLiteral("lblversao"));
    setTextColor(lblversao, Qt::red);
    auto* heading = new QHBoxLayout;
    heading->addWidget(title);
    heading->addStretch(1);
    heading->addWidget(lblversao, 0, Qt::AlignBottom);
    right->addLayout(heading);

    auto* group = new QFrame(this);
    group->setFrameShape(QFrame::StyledPanel);
    auto* boxes = new QHBoxLayout(group);
    auto* fields = new QVBoxLayout;
    EdtUsuario = new QLineEdit(group);
    EdtUsuario->setObjectName(QStringLiteral("EdtUsuario"));
    EdtUsuario->setToolTip(QStringLiteral("Digite o Usuario"));
    // Both boxes uppercase what is typed, so logins and passwords reach the comparison in
    // capitals.
    EdtUsuario->setValidator(new CapitalsValidator(EdtUsuario));
    EdtSenha = new QLineEdit(group);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    EdtSenha->setToolTip(QStringLiteral("Digite a Senha"));
    EdtSenha->setValidator(new CapitalsValidator(EdtSenha));
    // The style is parented to the box so it is deleted with it, since QWidget::setStyle does not
    // take ownership.
    auto* starStyle = new StarMaskStyle;
    starStyle->setParent(EdtSenha);
    EdtSenha->setStyle(starStyle);
    EdtSenha->setEchoMode(QLineEdit::Password);
    fields->addWidget(boldLabel(QStringLiteral("Usuário:"), group));
    fields->addWidget(EdtUsuario);
    fields->addWidget(boldLabel(QStringLiteral("Senha:"), group));
    fields->addWidget(EdtSenha);
    boxes->addLayout(fields, 1);
    auto* buttons = new QVBoxLayout;
    BtnAcessar = pictureButton(QStringLiteral("BtnAcessar"), QStringLiteral("Acessar"),
                               QStringLiteral("btn_acessar.png"),
                               QStringLiteral("Clique aqui para acessar o Sistema!"), group);
    BtnSair = pictureButton(QStringLiteral("BtnSair"), QStringLiteral("Sair"), QStringLiteral("btn_sair.png"),
                            QStringLiteral("Clique aqui para acessar Sair"), group);
    btnatualizar =
        pictureButton(QStringLiteral("btnatualizar"), QStringLiteral("Atualizar"),
                      QStringLiteral("btn_atualizar.png"), QStringLiteral("Atualizar Sistema"), group);
    btnatualizar->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(BtnAcessar);
    buttons->addWidget(BtnSair);
    buttons->addWidget(btnatualizar);
    boxes->addLayout(buttons);
    right->addWidget(group);

    auto* support = boldLabel(QStringLiteral("SUPORTE TÉCNICO"), this);
    setTextColor(support, QColor(0x00, 0x80, 0x00));
    lblcontato = new QLabel(deployment::supportContactText(), this);
    lblcontato->setObjectName(QStringLiteral("lblcontato"));
    lblcontato->setToolTip(QStringLiteral("Clique aqui para ir para site de suporte"));
    lblcontato->setCursor(Qt::PointingHandCursor);
    lblcontato->setWordWrap(true);
    lblcontato->installEventFilter(this);
    setTextColor(lblcontato, Qt::red);
    right->addStretch(1);
    right->addWidget(support);
    right->addWidget(lblcontato);
    root->addLayout(right, 1);

    setTabOrder(EdtUsuario, EdtSenha);
    setTabOrder(EdtSenha, BtnAcessar);
    setTabOrder(BtnAcessar, BtnSair);
    setTabOrder(BtnSair, btnatualizar);

    connect(BtnAcessar, &QPushButton::clicked, this, &TFrmLogin::BtnAcessarClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmLogin::BtnSairClick);
    connect(btnatualizar, &QPushButton::clicked, this, &TFrmLogin::btnatualizarClick);
    installEnterMovesFocus(this);

    tmrRede = new QTimer(this);
    tmrRede->setObjectName(QStringLiteral("tmrRede"));
    tmrRede->setInterval(1000);
    connect(tmrRede, &QTimer::timeout, this, &TFrmLogin::tmrRedeTimer);
    // It ticks once a second from construction on, even while the window is hidden.
    tmrRede->start();

    // The window is centred on the primary screen's work area; with no screen it stays where it
    // is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Hands over a reader of the user box, not a copy, so each call returns whatever the box holds
    // at that moment.
    setSignedInLoginSource([this] { return EdtUsuario->text(); });
}

void TFrmLogin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dlg::guarded(this, [] { dm->cdslogin->open(); });
    lblversao->setText(QStringLiteral("Versão....:") + VersaoExe());
    // The window does not wait for the echo service: the panel fills in when it answers.
    stat1->setText(0, QStringLiteral("Ip Externo.:"));
    delete m_externalAddressRequest; // an answer to an earlier showing would come too late
    // The new owner is a child of the window, so it lives until the next showing or until the
    // window is deleted.
    m_externalAddressRequest = new QObject(this);
    requestIPReal(m_externalAddressRequest, [this](const QString& address) {
        stat1->setText(0, QStringLiteral("Ip Externo.:") + address);
    });
    // Filled at once: the host's first IPv4 address, or empty text when there is none.
    stat1->setText(1, QStringLiteral("Ip Local.:") + GetLocalIP());
}

void TFrmLogin::closeEvent(QCloseEvent* event)
{
    // left only by signing in, "Sair" or "Atualizar"
    event->ignore();
}

bool TFrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the contact label is consumed; every other event goes on to
    // the normal handling.
    if (watched == lblcontato && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblcontatoClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmLogin::clearBoxes()
{
    EdtUsuario->clear();
    EdtSenha->clear();
    EdtUsuario->setFocus();
}

void TFrmLogin::BtnAcessarClick()
{
    const QString login = EdtUsuario->text();
    const QString password = EdtSenha->text();
    // Empty boxes are refused before the wait check, so they never count as a failure.
    if (password.isEmpty() || login.isEmpty()) {
        dlg::showError(this, QStringLiteral("Os Campos Não podem Permanecer Vazio"), QStringLiteral("Erro"));
        clearBoxes();
        return;
    }
    // While m_nextTry lies ahead, a try is refused without touching the database and without
    // counting. Seconds round up: 1500 ms left shows 2 and 1 ms shows 1.
    if (const qint64 wait = m_nextTry.isValid() ? m_clock.now().msecsTo(m_nextTry) : 0; wait > 0) {
        dlg::showError(this,
                       QStringLiteral("Muitas tentativas sem sucesso. Aguarde %1 segundo(s) e tente de novo.")
                           .arg((wait + 999) / 1000),
                       QStringLiteral("Erro"));
        return;
    }
    dlg::guarded(this, [&] {
        const std::optional<int> user = userSigningIn(login, password);
        if (!user) {
            signInFailed();
            return;
        }
        // A success resets the failure streak, so a later failure counts from one again.
        m_failures = 0;
        ds::ClientDataSet* users = dm->CdsUsuario;
        dlg::showMessage(this, QStringLiteral("Seja bem vindo ") + login +
                                   QStringLiteral(" ao inicio do Sistema "));
        // the access checks reopen this query: let them see this user's row alone
        users->setFilter(QStringLiteral("CODIGO = '%1'").arg(*user));
        users->setFiltered(true);
        users->close();
        report::setDocumentAuthor(login); // the PDFs saved from now on name their author
        emit signedIn();
        // Hidden rather than closed, since closeEvent refuses every close.
        hide();
    });
}

std::optional<int> TFrmLogin::userSigningIn(const QString& login, const QString& password)
{
    ds::ClientDataSet* users = dm->CdsUsuario;
    const QString loginField = QStringLiteral("LOGIN");
    // a login longer than the column is nobody's: the query would only fail on it
    if (login.size() > users->fieldByName(loginField).def().size)
        return std::nullopt;
    // The one-user filter left by an earlier sign-in is cleared before reopening, or other users'
    // rows would stay hidden.
    users->close();
    users->setFiltered(false);
    users->setParam(QStringLiteral("login"), login);
    users->open();
    // Asked once per sign-in rather than once per row, and passed to every password comparison.
    const bool protectedDatabase = passwords::isProtected(dm->conexao);
    // The login is matched exactly: "%" and "_" are plain characters, trailing blanks count. Several
    // rows may hold the same login; the one whose password this is signs in.
    for (int row = 0; row < users->recordCount(); ++row) {
        users->moveTo(row);
        if (users->fieldByName(loginField).asString() != login)
            continue;
        const int code = users->fieldByName(QStringLiteral("CODIGO")).asInteger();
        // The first row whose stored password matches wins; later rows with the same login are not
        // looked at.
        if (passwords::matches(dm->conexao, protectedDatabase, code,
                               users->fieldByName(QStringLiteral("SENHA")).asString(), password))
            return code;
    }
    return std::nullopt;
}

void TFrmLogin::signInFailed()
{
    // The same answer whatever was wrong; after five failures in a row each try waits longer.
    ++m_failures;
    // Waits by failure count: 5 gives 1 s, 6 gives 2, 7 gives 4, 8 gives 8 and 9 gives 16. From 10
    // on the wait is 30, because doublings stop at 5 (32 s) and the cap is 30.
    if (m_failures >= kFreeTries) {
        const int doublings = std::min(m_failures - kFreeTries, 5);
        // The wait is measured from this failure, not from the next click.
        m_nextTry = m_clock.now().addSecs(std::min(kLongestWaitSeconds, 1 << doublings));
    }
    dlg::showError(this, QStringLiteral("Usúario e Senha Incorretos"), QStringLiteral("Erro"));
    clearBoxes();
}

void TFrmLogin::BtnSairClick()
{
    sys::terminateApplication();
}

void TFrmLogin::btnatualizarClick()
{
    if (!dlg::askYesNo(this, QStringLiteral("Quenara SISTEMAS"),
                       QStringLiteral("A T E N Ç Ã O ! ! !\rDeseja fazer atualização ?")))
        return;
    if (!sys::openUrl(QUrl(deployment::updateDownloadUrl())))
        dlg::showError(this, QStringLiteral("Não foi possível abrir ") + deployment::updateDownloadUrl());
    // Once the question is confirmed, the application ends even when the download page could not
    // be opened.
    sys::terminateApplication();
}

void TFrmLogin::lblcontatoClick()
{
    QUrl url(deployment::whatsappSendUrl());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("phone"), deployment::supportWhatsappNumber());
    // The support number goes in a "phone" item that replaces any query the deployment's Whatsapp
    // URL had.
    url.setQuery(query);
    if (!sys::openUrl(url))
        dlg::showError(this, QStringLiteral("Não foi possível abrir ") + url.toString());
}

void TFrmLogin::tmrRedeTimer()
{
    // Called every second by tmrRede; only the label text changes.
    lbl_rede->setText(IsConnected() ? QStringLiteral("Status Internet: Conectado")
                                    : QStringLiteral("Status Internet: Desconectado"));
}

QString VersaoExe()
{
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (version.isNull())
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion())
        .arg(version.segmentCount() > 3 ? version.segmentAt(3) : 0);
}

QString externalAddressFromReply(const QByteArray& body)
{
    QString kept;
    for (const char c : body) {
        if ((c >= '0' && c <= '9') || c == '.')
            kept.append(QLatin1Char(c));
    }
    return kept.trimmed();
}

void setEchoService(const QUrl& url)
{
    echoOverride() = url;
}

namespace {

QUrl echoService()
{
    // A URL set through setEchoService wins; while it is empty, the deployment's address is used.
    return echoOverride().isEmpty() ? QUrl(deployment::echoServiceUrl()) : echoOverride();
}

QString addressFromReply(const sys::HttpReply& reply)
{
    // A failed request yields this fixed text rather than an empty address, and showEvent puts it
    // after "Ip Externo.:" in the panel.
    if (!reply.ok)
        return QStringLiteral("ERRO AO RECUPERAR IP");
    return externalAddressFromReply(reply.body);
}

} // namespace

QString GetIPReal()
{
    // The address is returned only once the reply or its failure is known, bounded by
    // kEchoTimeoutMs.
    return addressFromReply(sys::httpGet(echoService(), kEchoTimeoutMs));
}

void requestIPReal(QObject* owner, std::function<void(const QString&)> done)
{
    // done is tied to owner, which showEvent replaces on each showing.
    sys::httpGetLater(
        echoService(), kEchoTimeoutMs, owner,
        [done = std::move(done)](const sys::HttpReply& reply) { done(addressFromReply(reply)); });
}

QString GetLocalIP(const QString& all)
{
    const QStringList addresses = sys::hostIPv4Addresses();
    // Any non-empty argument, whatever its text, asks for every address joined by commas.
    // Otherwise only the first is returned, or empty text when the host has none.
    if (!all.isEmpty())
        return addresses.join(QLatin1Char(','));
    return addresses.isEmpty() ? QString() : addresses.first();
}

bool IsConnected()
{
    return sys::internetConnected();
}
