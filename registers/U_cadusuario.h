#pragma once

#include "forms/RecordScreen.h"

#include <QByteArray>

class QLabel;

namespace dbw {
class DBEdit;
}

namespace fb {
class Transaction;
}

// The accounts that may sign in: name, login, password and access level. Deleting one is
// reserved to level "3". On a database whose passwords are protected the password box is a
// plain one, empty: a password typed into it is kept as a hash, and none typed leaves the
// user's password as it is.
class TFrmCadUsuario final : public RecordScreen
{
    Q_OBJECT

public:
    explicit TFrmCadUsuario(QWidget* parent = nullptr);

    // The access check before a delete.
    bool nivel();

protected:
    void FormShow() override;
    void FormClose(bool& canClose) override;
    void bntnovoClick() override;
    void bnteditarClick() override;
    void bntgravarClick() override;
    bool mayDelete() override { return nivel(); }

private:
    // Reads whether the database's passwords are protected and sets the password box for it.
    void followProtection();
    // In the save's transaction, on a protected database: keeps the hash of the password typed,
    // or, when the database was protected after this window read it, the hash of the password
    // senha that the row would otherwise store in plain text.
    void keepPassword(fb::Transaction& transaction, int user, const QByteArray& hash, const QString& senha);

    dbw::DBEdit* m_dbsenha;
    QLabel* m_lblsenhas;
    bool m_protected = false;
    bool m_protectedMeanwhile = false; // the last save found the database protected since it opened
};
