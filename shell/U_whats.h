#pragma once

#include "forms/FormDialog.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrm_Whats final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Whats(QWidget* parent = nullptr);

    QLineEdit* edt_ddi;
    QLineEdit* edt_ddd;
    QLineEdit* edtnumero;
    QLineEdit* edtnome;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

    void Button1Click();
    void Button2Click();
    void Button4Click();

    // What the window handed to WhatsApp before it closed: the number dialled and the message
    // (empty for "DIRETO SEM MSG"); nothing when it closed without sending.
    struct Sent
    {
        QString number;
        QString message;
    };
    const std::optional<Sent>& sent() const { return m_sent; }

private:
    void openAndClose(const QString& address, Sent sent);

    std::optional<Sent> m_sent;
};

// The click-to-chat address: "/send/?phone=" and the number, then "&text=" and the greeting
// with name and message, percent-encoded so that "&", "#" and the like reach WhatsApp.
QString whatsappAddress(const QString& number, const QString& name, const QString& message);
// The same without a message.
QString whatsappDirectAddress(const QString& number);
