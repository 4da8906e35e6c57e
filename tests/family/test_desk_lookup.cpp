// "Consultar pedido" at the service desk: which typing finds a request, the look-up recorded as a
// visit with its arrival and service stamped, and a database without the visits' table.
#include "desk/U_atendimento_ao_publico.h"
#include "desk/U_consulta_pedido.h"
#include "documents/Document.h"
#include "requests/RequestVisits.h"
#include "tests/family/FamilyFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Adds a count of recorded visits and a clock that a test can move forward.
class DeskLookup : public FamilyTest
{
protected:
    // Counts ATENDIMENTO_PEDIDO rows matching a raw SQL condition; the default "1=1" counts all of
    // them.
    int visits(const QString& where = QStringLiteral("1=1")) const
    {
        return scalar(QStringLiteral("select count(*) from ATENDIMENTO_PEDIDO where ") + where).toInt();
    }
    // Starts at now(); the lookup box gets a function returning this member, so moving it later
    // changes the next time the box stamps.
    QDateTime clock = now();
};

TEST_F(DeskLookup, ByProtocolOrByCpfAndBirthDateBothMatching)
{
    addChildren();
    // the same child asked again, for another school: the request that waits is the one found
    exec(QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, STATUS, CPF) values "
                        "(90010, 'LUCAS MATEUS', '2021-05-20', 'AGUARDANDO', '71460238001')"));
    const struct
    {
        const char* name;
        const char* code;
        const char* cpf;
        QDate birth;
        // Compared with value_or(0), so a lookup that finds nothing must match 0.
        int found; // 0: nothing
    } cases[] = {
        {"protocol", "90003", "", {}, 90003},
        {"protocol with blanks", " 90001 ", "", {}, 90001},
        {"protocol that does not exist", "999999", "", {}, 0},
        {"protocol that is no number", "90A", "", {}, 0},
        {"protocol wins over a CPF of another child", "90004", "529.982.247-25", QDate(2021, 3, 14), 90004},
        {"CPF and birth date", "", "529.982.247-25", QDate(2021, 3, 14), 90001},
        {"CPF typed as digits", "", "52998224725", QDate(2021, 3, 14), 90001},
        {"CPF with a wrong birth date", "", "529.982.247-25", QDate(2021, 3, 15), 0},
        {"CPF alone", "", "529.982.247-25", {}, 0},
        {"birth date alone", "", "", QDate(2021, 3, 14), 0},
        {"CPF typed in part", "", "529.982.2", QDate(2021, 3, 14), 0},
        {"another child's birth date", "", "529.982.247-25", QDate(2021, 7, 1), 0},
        {"stored without the mask, the waiting one of two", "", "714.602.380-01", QDate(2021, 5, 20), 90010},
    };
    for (const auto& c : cases) {
        // Calls the lookup on the connection directly, without a screen: a protocol wins over any
        // CPF, and a CPF needs both the whole number and the right birth date.
        const std::optional<int> found =
            requests::findRequest(dm->conexao, QString::fromUtf8(c.code), QString::fromUtf8(c.cpf), c.birth);
        EXPECT_EQ(found.value_or(0), c.found) << c.name;
    }
}

TEST_F(DeskLookup, TheLookUpIsAVisitWhoseArrivalAndServiceAreStamped)
{
    addChildren();
    TFrm_Consulta_Pedido box(nullptr, [this] { return clock; });
    QStringList printed;
    // Instead of printing, each document is recorded by its object name.
    box.setPreview([&](const documents::Document& document, QWidget*) { printed << document.objectName(); });
    showScreen(&box);
    auto* resultado = child<QLabel>(&box, "lbl_resultado");

    // a CPF with the wrong birth date: nothing shown, nothing recorded
    retype(child<QLineEdit>(&box, "edt_cpf"), QStringLiteral("52998224725"));
    // 15/03/2021 is a day after child 90001's birth, so the CPF alone would match but the pair
    // does not.
    retype(child<QLineEdit>(&box, "edt_nascimento"), QStringLiteral("15032021"));
    click(&box, "btn_consultar");
    EXPECT_EQ(resultado->text(), QStringLiteral("Nenhum pedido com este CPF e esta data de nascimento."));
    EXPECT_FALSE(child<QPushButton>(&box, "btn_folha_posicao")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&box, "btn_chegada")->isEnabled());
    EXPECT_EQ(visits(), 0);

    retype(child<QLineEdit>(&box, "edt_nascimento"), QStringLiteral("14032021"));
    click(&box, "btn_consultar");
    // 90001 is AGUARDANDO and last of the four waiting, with the two URGENTE requests ahead; the
    // child is given by initials.
    EXPECT_EQ(resultado->text(),
              QStringLiteral("Protocolo 90001 - criança M. S. S. - pedido de 02/02/2026\nStatus: AGUARDANDO\n"
                             "Posição: 4º de 4\n2 pedido(s) URGENTE à frente\n"
                             "Fila: E.M. FAMILIA TESTE / 1° PERIODO / MATUTINO"));
    EXPECT_EQ(box.request(), 90001);
    // Stops the test if no visit was recorded, since the checks below read it.
    ASSERT_TRUE(box.visit());
    // DATA and HORA are the clock's, and no arrival is stamped yet.
    EXPECT_EQ(
        visits(QStringLiteral("CODIGO_ENCAMINHAMENTO = 90001 and MOTIVO = 'CONSULTA' and USUARIO = 'VIDA' "
                              "and DATA = '2026-12-11' and HORA = '14:35:50' and HORA_CHEGADA is null")),
        1);
    // looking again at the same request is the same visit
    click(&box, "btn_consultar");
    EXPECT_EQ(visits(), 1);
    screenshot(&box, QStringLiteral("consultar_pedido"));

    // Arrival is stamped at the clock, 14:35:50; the clock then moves 25 minutes, so service is
    // stamped 15:00:50 and the wait shown is 25 min.
    click(&box, "btn_chegada");
    clock = clock.addSecs(25 * 60);
    click(&box, "btn_atendido");
    EXPECT_EQ(visits(QStringLiteral("HORA_CHEGADA = '14:35:50' and HORA_ATENDIMENTO = '15:00:50'")), 1);
    EXPECT_EQ(
        child<QLabel>(&box, "lbl_atendimento")->text(),
        QStringLiteral("Consulta registrada como atendimento do pedido 90001. Chegada: 14:35. Atendida: "
                       "15:00. Esperou 25 min."));
    click(&box, "btn_folha_posicao");
    EXPECT_EQ(printed, QStringList{QStringLiteral("Frm_Posicao_Pedido")});

    // another request by its protocol: a visit of its own
    child<QLineEdit>(&box, "edt_protocolo")->setText(QStringLiteral("90005"));
    click(&box, "btn_consultar");
    // 90005 is ESTUDANDO, so it has no place in the waiting queue.
    EXPECT_TRUE(
        resultado->text().contains(QStringLiteral("Posição: fora da fila de espera (status ESTUDANDO)")))
        << resultado->text().toStdString();
    EXPECT_EQ(visits(QStringLiteral("CODIGO_ENCAMINHAMENTO = 90005")), 1);
    leave(&box);
}

TEST_F(DeskLookup, OpenedFromTheDeskListing)
{
    // The desk uses the fixture's now as its clock.
    TFrm_Atendimento_Geral desk(nullptr, &ScreenTest::now);
    showScreen(&desk);
    screenshot(&desk, QStringLiteral("balcao"));
    QString opened;
    // Handles the next modal window: records its name and closes it, so the click below returns.
    onNextModal([&](QWidget* window) {
        opened = window->objectName();
        leave(window);
    });
    click(&desk, "bntconsultarpedido");
    EXPECT_EQ(opened, QStringLiteral("Consultar pedido"));
    leave(&desk);
}

TEST_F(DeskLookup, FromAVisitOfTheDeskTheLookUpIsLinkedToIt)
{
    addChildren();
    TFrm_Atendimento_Geral desk(nullptr, &ScreenTest::now);
    showScreen(&desk);
    // Opens the visits of the current visitor; the first of them is the desk visit the lookup
    // links to.
    click(&desk, "bntcadatendimento");
    ASSERT_FALSE(desk.cdsDetalhes()->isEmpty()) << "the first demo visitor has visits";
    const int deskVisit = desk.cdsDetalhes()->fieldByName(QStringLiteral("CODATEND")).asInteger();
    QString recorded;
    onNextModal([&](QWidget* box) {
        child<QLineEdit>(box, "edt_protocolo")->setText(QStringLiteral("90003"));
        click(box, "btn_consultar");
        recorded = child<QLabel>(box, "lbl_atendimento")->text();
        leave(box);
    });
    click(&desk, "bntcadconsultarpedido");
    EXPECT_EQ(recorded,
              QStringLiteral("Consulta registrada como atendimento do pedido 90003, ligada ao atendimento "
                             "%1 do balcão.")
                  .arg(deskVisit));
    // The linked visit row carries the desk visit's CODATEND.
    EXPECT_EQ(visits(QStringLiteral("CODIGO_ENCAMINHAMENTO = 90003 and CODATEND = %1").arg(deskVisit)), 1);
    click(&desk, "bntcadvoltar");
    leave(&desk);
}

class OldDatabaseLookup : public DeskLookup
{
protected:
    // Rebuilds the demo data module with the old schema, which has no ATENDIMENTO_PEDIDO table,
    // then signs in again.
    void SetUp() override
    {
        demo = std::make_unique<testing_support::DemoDataModule>(true, now().date(),
                                                                 testing_support::Schema::Old);
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
};

TEST_F(OldDatabaseLookup, FindsAndPrintsButSaysTheVisitsCannotBeRecorded)
{
    addChildren();
    TFrm_Consulta_Pedido box(nullptr, [this] { return clock; });
    QStringList printed;
    box.setPreview([&](const documents::Document& document, QWidget*) { printed << document.objectName(); });
    showScreen(&box);
    child<QLineEdit>(&box, "edt_protocolo")->setText(QStringLiteral("90003"));
    click(&box, "btn_consultar");
    // 90003 is third of the four waiting, so lookup and queue still work on the old schema.
    EXPECT_TRUE(child<QLabel>(&box, "lbl_resultado")->text().contains(QStringLiteral("Posição: 3º de 4")));
    // Without the table no visit is recorded and arrival cannot be stamped.
    EXPECT_FALSE(box.visit());
    EXPECT_FALSE(child<QPushButton>(&box, "btn_chegada")->isEnabled());
    EXPECT_TRUE(
        child<QLabel>(&box, "lbl_atendimento")
            ->text()
            .startsWith(QStringLiteral("Este banco de dados ainda não tem os atendimentos ligados aos "
                                       "pedidos (tabela ATENDIMENTO_PEDIDO)")))
        << child<QLabel>(&box, "lbl_atendimento")->text().toStdString();
    click(&box, "btn_folha_posicao"); // the sheet says the history is missing, and prints
    EXPECT_EQ(printed, QStringList{QStringLiteral("Frm_Posicao_Pedido")});
    // The missing table is told in the label, never in a message box.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
    leave(&box);
}

} // namespace
