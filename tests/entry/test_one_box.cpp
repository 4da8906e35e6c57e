// An impossible birth date gives one box, in Portuguese, and the focus goes back to the date:
// whether "Gravar" is clicked with the date still in its box or the box is left with Tab.
#include "data/U_datamodulo.h"
#include "forms/RecordScreen.h"
#include "platform/widgets/DBEdit.h"
#include "referral/U_Cad_Alunos.h"
#include "registration/U_cad_escolar_anual.h"
#include "tests/support/ScreenTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace screen_driver;

namespace {

const QString kImpossible = QStringLiteral("'31/02/2020' não é uma data válida");

class OneBox : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
        dialogs->boxesTakeTheFocus(true); // as a real box takes the window's activation
    }
};

TEST_F(OneBox, AnImpossibleDateIsReportedOnceEitherWay)
{
    const struct
    {
        const char* name;
        std::function<RecordScreen*()> create;
        const char* table;
    } registers[] = {
        {"encaminhamento (DATA NASC)", [] { return new TFrm_Cad_Aluno(nullptr); }, "ENCAMINHAMENTO"},
        {"cadastro escolar (DN)", [] { return new TFrm_Cad_Escolar_Anual(nullptr); }, "CAD_ESCOLAR_ANUAL"},
    };
    for (const auto& r : registers) {
        for (const char* way : {"Gravar clicked", "Tab"}) {
            SCOPED_TRACE(std::string(r.name) + ", " + way);
            const std::unique_ptr<RecordScreen> screen(r.create());
            showScreen(screen.get());
            click(screen.get(), "bntnovo");
            const QString name = QStringLiteral("DATA IMPOSSIVEL %1").arg(QLatin1String(way).size());
            typeInto(child<QLineEdit>(screen.get(), "dbnome"), name);
            auto* dn = child<dbw::DBEdit>(screen.get(), "dbdatanasc");
            retype(dn, QStringLiteral("31022020"));
            dialogs->clear();
            if (qstrcmp(way, "Tab") == 0)
                QTest::keyClick(dn, Qt::Key_Tab);
            else
                QTest::mouseClick(child<QToolButton>(screen.get(), "bntgravar"), Qt::LeftButton);
            QTest::qWait(20); // what the box leaves for the event loop
            EXPECT_EQ(dialogs->texts(), QStringList{kImpossible});
            EXPECT_EQ(QApplication::focusWidget(), dn);
            EXPECT_TRUE(screen->isEditState());

            // "Gravar" with the date still wrong: one box more, nothing stored
            dialogs->clear();
            QTest::mouseClick(child<QToolButton>(screen.get(), "bntgravar"), Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_EQ(dialogs->texts(), QStringList{kImpossible});
            EXPECT_EQ(QApplication::focusWidget(), dn);
            const QString where =
                QStringLiteral(" from %1 where NOME_ALUNO = '%2'").arg(QLatin1String(r.table), name);
            EXPECT_EQ(scalar(QStringLiteral("select count(*)") + where).toInt(), 0);

            // mended, it is saved
            retype(dn, QStringLiteral("28022020"));
            dialogs->clear();
            dialogs->answer(dlg::Button::Yes); // should the name look repeated
            QTest::mouseClick(child<QToolButton>(screen.get(), "bntgravar"), Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_TRUE(dialogs->texts().contains(QStringLiteral("Registro salvo com sucesso!")));
            EXPECT_FALSE(dialogs->texts().contains(kImpossible));
            EXPECT_EQ(scalar(QStringLiteral("select DATA_NASC") + where).toDate(), QDate(2020, 2, 28));
            screen->leave();
        }
    }
}

} // namespace
