/*
 * Checks a record screen's CPF box against five typed values by emptying it, typing the value,
 * then moving into next so the check on leaving the box runs. Only the value with wrong check
 * digits may show the CPF INVÁLIDO box, and the focus must then be back on the CPF box.
 */
#include "tests/support/CpfBoxCheck.h"

#include "tests/support/ScreenDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace testing_support {

void expectCpfCheckedOnlyWhenComplete(QLineEdit* cpf, QWidget* next, ScriptedDialogs& dialogs)
{
    const struct
    {
        QString typed;
        bool reported;
    } cases[] = {
        {QStringLiteral("123456"), false},      // in part
        {QString(), false},                     // empty
        {QStringLiteral("12345678909"), false}, // right check digits
        {QStringLiteral("11111111111"), false}, // equal digits pass the check
        {QStringLiteral("12345678908"), true},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        cpf->setFocus();
        cpf->selectAll();
        // Select-all and Delete empty the box through key events, as a user would.
        QTest::keyClick(cpf, Qt::Key_Delete);
        screen_driver::typeInto(cpf, c.typed);
        // Typing nothing into next moves the focus out of cpf, which is the moment the check runs.
        screen_driver::typeInto(next, QString());
        // Pending events run before the recorded boxes are read.
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), c.reported ? QStringList{QStringLiteral("CPF INVÁLIDO")} : QStringList())
            << c.typed.toStdString();
        if (c.reported) {
            EXPECT_EQ(QApplication::focusWidget(), cpf) << c.typed.toStdString();
        }
    }
}

} // namespace testing_support
