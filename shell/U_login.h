#pragma once

#include "platform/system/Clock.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QUrl;
class StatusPanels;

class TFrmLogin final : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmLogin(QWidget* parent = nullptr);

    QLineEdit* EdtUsuario;
    QLineEdit* EdtSenha;
    QPushButton* BtnAcessar;
    QPushButton* BtnSair;
    QPushButton* btnatualizar;
    QLabel* lbl_rede;
    QLabel* lblversao;
    QLabel* lblcontato;
    StatusPanels* stat1;
    QTimer* tmrRede;

    void BtnAcessarClick();
    void BtnSairClick();
    void btnatualizarClick();
    void lblcontatoClick();
    void tmrRedeTimer();

    // The clock of the waits between failed sign-ins (the system clock unless a test moves it).
    void setClock(sys::Clock clock) { m_clock = std::move(clock); }

signals:
    // A successful sign-in; the sector menu shows itself.
    void signedIn();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearBoxes();
    // The key of the user whose login and password these are.
    std::optional<int> userSigningIn(const QString& login, const QString& password);
    void signInFailed();

    QPointer<QObject> m_externalAddressRequest; // deleting it abandons the request
    sys::Clock m_clock;
    int m_failures = 0;  // failed sign-ins in a row
    QDateTime m_nextTry; // no try before it
};

extern TFrmLogin* FrmLogin;

// The program's version, "major.minor.release.build".
QString VersaoExe();
// The workstation's public address from the address-echo service, or "ERRO AO RECUPERAR IP".
QString GetIPReal();
// The same without waiting: done gets the text when the service answers or fails, unless
// owner is deleted first.
void requestIPReal(QObject* owner, std::function<void(const QString&)> done);
// The first IPv4 address of the workstation's host name; empty when the name does not resolve.
// With a non-empty argument, all of them joined by ",".
QString GetLocalIP(const QString& all = QString());
bool IsConnected();

// The digits and dots of the echo service's reply, in order.
QString externalAddressFromReply(const QByteArray& body);
// Points GetIPReal at another echo service (tests); an empty address restores the deployment's.
void setEchoService(const QUrl& url);
