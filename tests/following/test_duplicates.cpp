// One child, one request: the question on "Gravar" and the list of likely repeats.
#include "platform/widgets/DBEdit.h"
#include "requests/DuplicateRequests.h"
#include "tests/following/FollowingFixture.h"

#include <QAction>
#include <QTableWidget>

namespace {

// Request 5 is the child every case types again.
class RepeatedChild : public FollowingTest
{
protected:
    // Request 5 gets masked CPF and NIS (with dots and dash). The cases type bare digits, so a
    // match has to compare digits only.
    void SetUp() override
    {
        FollowingTest::SetUp();
        exec(QStringLiteral(
            "update ENCAMINHAMENTO set NOME_ALUNO = 'JOSÉ DA SILVA', DATA_NASC = '2021-05-04', CPF "
            "= '529.982.247-25', NIS_ALUNO = '123.456.789-01', STATUS = 'AGUARDANDO', NOME_ESCOLAS "
            "= 'CMEI PEQUENO PRINCIPE', DATA_ATENDIMENTO = '2026-03-02' where CODIGO = 5"));
    }
    // Values typed into a new request. An empty field is left untouched.
    struct Typed
    {
        QString name;
        QString birth; // digits
        QString cpf;   // digits
        QString nis;   // digits
    };
    // Starts a new request. The masked date, CPF and NIS fields are filled with retype, and only
    // when a value is given.
    void typeNew(const Typed& t)
    {
        click(screen.get(), "bntnovo");
        typeInto(w<dbw::DBEdit>("dbnome"), t.name);
        if (!t.birth.isEmpty())
            retype(w<dbw::DBEdit>("dbdatanasc"), t.birth);
        if (!t.cpf.isEmpty())
            retype(w<dbw::DBEdit>("dbcpf"), t.cpf);
        if (!t.nis.isEmpty())
            retype(w<dbw::DBEdit>("dbnis"), t.nis);
    }
    // The question expected when only request 5 matches, with the matching rule in parentheses.
    // "\r" separates its lines.
    static QString question(const char* rule)
    {
        return QStringLiteral(
                   "Já existe pedido que parece ser desta mesma criança:\rCódigo 5 - atendimento "
                   "02/03/2026 - AGUARDANDO - CMEI PEQUENO PRINCIPE (%1)\rDeseja gravar mesmo assim?")
            .arg(QLatin1String(rule));
    }
};

TEST_F(RepeatedChild, EachRuleAsksAndNaoKeepsTheRowAsTypedThenSimSaves)
{
    const struct
    {
        const char* name;
        Typed typed;
        const char* rule;
    } cases[] = {
        {"cpf", {QStringLiteral("OUTRO NOME"), {}, QStringLiteral("52998224725"), {}}, "mesmo CPF"},
        {"nis", {QStringLiteral("OUTRO NOME"), {}, {}, QStringLiteral("12345678901")}, "mesmo NIS"},
        {"name and birth",
         {QStringLiteral("jose  da silva"), QStringLiteral("04052021"), {}, {}},
         "mesmo nome e data de nascimento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const int before = count(QStringLiteral("ENCAMINHAMENTO"));
        typeNew(c.typed);
        const QString typedName = w<dbw::DBEdit>("dbnome")->text();
        dialogs->clear();
        // The answer is queued before the click. The question's default button must be No.
        dialogs->answer(dlg::Button::No);
        click(screen.get(), "bntgravar");
        ASSERT_EQ(dialogs->shown().size(), 1u);
        EXPECT_EQ(dialogs->shown()[0].title, requests::duplicateTitle());
        EXPECT_EQ(dialogs->shown()[0].text, question(c.rule));
        EXPECT_EQ(dialogs->shown()[0].defaultButton, dlg::Button::No);
        // "Não": nothing saved, nothing lost, still editing
        EXPECT_TRUE(dm->cdsaluno->isEditing());
        EXPECT_EQ(w<dbw::DBEdit>("dbnome")->text(), typedName);
        EXPECT_EQ(count(QStringLiteral("ENCAMINHAMENTO")), before);
        // "Sim": saved as typed
        dialogs->clear();
        dialogs->answer(dlg::Button::Yes);
        click(screen.get(), "bntgravar");
        EXPECT_EQ(dialogs->texts(),
                  (QStringList{question(c.rule), QStringLiteral("Registro salvo com sucesso!")}));
        EXPECT_FALSE(dm->cdsaluno->isEditing());
        EXPECT_EQ(count(QStringLiteral("ENCAMINHAMENTO")), before + 1);
        EXPECT_EQ(count(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("NOME_ALUNO = '%1'").arg(typedName)),
                  1);
        // Destroying the screen and removing saved rows restores the same data for the next case.
        // This assumes every key saved by these cases is above 300.
        screen.reset();
        exec(QStringLiteral("delete from ENCAMINHAMENTO where CODIGO > 300"));
    }
}

TEST_F(RepeatedChild, ADifferentChildIsSavedWithoutAQuestion)
{
    open();
    // Same name as request 5 but a different birth date and CPF, so no rule matches.
    typeNew({QStringLiteral("JOSE DA SILVA"), QStringLiteral("05052021"), QStringLiteral("11144477735"), {}});
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
}

TEST_F(RepeatedChild, ARequestSavedOnAnotherWorkstationMeanwhileCounts)
{
    open();
    // The row is inserted after the screen opened, and it is still found. The check therefore
    // reads the database when "Gravar" is clicked.
    exec(QStringLiteral(
        "insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, CPF, STATUS, DATA_ATENDIMENTO) values "
        "(900, 'OUTRO POSTO', '52998224725', 'URGENTE', '2026-12-10')"));
    typeNew({QStringLiteral("MARIA"), {}, {}, QStringLiteral("12345678901")});
    retype(w<dbw::DBEdit>("dbcpf"), QStringLiteral("52998224725"));
    dialogs->answer(dlg::Button::No);
    click(screen.get(), "bntgravar");
    ASSERT_FALSE(dialogs->texts().isEmpty());
    // both, by key; the one typed before the mask found by its digits
    EXPECT_EQ(
        dialogs->texts()[0],
        QStringLiteral("Já existe pedido que parece ser desta mesma criança:\rCódigo 5 - atendimento "
                       "02/03/2026 - AGUARDANDO - CMEI PEQUENO PRINCIPE (mesmo CPF, mesmo NIS)\rCódigo 900 - "
                       "atendimento 10/12/2026 - URGENTE - sem escola (mesmo CPF)\rDeseja gravar mesmo "
                       "assim?"));
}

TEST_F(RepeatedChild, EditingAsksOnlyWhenTheChildChanges)
{
    // 901 has the same CPF as request 5, stored with its mask.
    exec(QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, CPF, STATUS) values (901, 'GEMEO', "
                        "'529.982.247-25', 'AGUARDANDO')"));
    open();
    select(901);
    click(screen.get(), "bnteditar");
    typeInto(w<dbw::DBEdit>("dbmae"), QStringLiteral("MAE"));
    click(screen.get(), "bntgravar"); // kept on purpose earlier: not asked again
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
    select(20);
    click(screen.get(), "bnteditar");
    // Changing request 20's CPF to 901's digits is a change of child, so the question is asked and
    // lists 901.
    retype(w<dbw::DBEdit>("dbcpf"), QStringLiteral("52998224725"));
    dialogs->clear();
    dialogs->answer(dlg::Button::No);
    click(screen.get(), "bntgravar");
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts()[0].contains(QStringLiteral("Código 901")))
        << dialogs->texts()[0].toStdString();
    EXPECT_TRUE(dm->cdsaluno->isEditing());
}

TEST_F(RepeatedChild, TheMenuListsEveryGroupAndGoesToARequest)
{
    // 902 has request 5's name in mixed case and the same birth date, so both belong to one group.
    exec(
        QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, CPF, STATUS) values (902, "
                       "'Jose da Silva', '2021-05-04', null, 'SEM VAGA')"));
    open();
    const auto groups = requests::duplicateGroups(requests::storedRequests(dm->conexao));
    QStringList shown;
    onNextModal([&](QWidget* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("Frm_Pedidos_Duplicados"));
        auto* table = child<QTableWidget>(window, "grid_pedidos");
        // Each group contributes one table row per request.
        int rows = 0;
        for (const auto& group : groups)
            rows += static_cast<int>(group.size());
        EXPECT_EQ(table->rowCount(), rows);
        for (int r = 0; r < table->rowCount(); ++r) {
            // Column 0 holds the group and column 1 the request key. Only requests 5 and 902 are
            // collected, as "group:key".
            if (table->item(r, 1)->text() == u"5" || table->item(r, 1)->text() == u"902")
                shown << table->item(r, 0)->text() + u':' + table->item(r, 1)->text();
        }
        // to request 902
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 1)->text() == u"902")
                table->selectRow(r);
        }
        click(window, "btn_ir_pedido");
    });
    w<QAction>("PedidosRepetidos1")->trigger();
    ASSERT_EQ(shown.size(), 2);
    // Both collected rows carry the same group value.
    EXPECT_EQ(shown[0].section(u':', 0, 0), shown[1].section(u':', 0, 0)) << "one group";
    EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger(), 902);
}

} // namespace
