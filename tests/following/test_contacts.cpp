// Attempts to reach a family: recorded on the tab "CONTATOS" and by sending a WhatsApp message,
// and the requests whose deadline for an answer has passed.
#include "platform/system/DesktopActions.h"
#include "platform/widgets/DBGrid.h"
#include "requests/ContactAttempts.h"
#include "shell/ReferralScreens.h"
#include "shell/U_whats.h"
#include "tests/following/FollowingFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

namespace {

// Fixture for the CONTATOS tab: it switches to that tab and reads back the stored attempts of one
// request.
class Contacts : public FollowingTest
{
protected:
    void showTab() { w<QTabWidget>("PageControl1")->setCurrentWidget(w<QWidget>("tbcontatos")); }
    // "CANAL RESULTADO NUMERO PRAZO USUARIO OBS" of the request's attempts, by key.
    QStringList attempts(int request) const
    {
        // The rows are read one at a time. The count comes first, then each row is fetched by its
        // position in CODIGO order. "rows n to n" is 1-based, so position i is fetched as i + 1.
        // Each null NUMERO, PRAZO_RESPOSTA or OBS becomes "-".
        QStringList out;
        const int n = count(QStringLiteral("TENTATIVA_CONTATO"),
                            QStringLiteral("CODIGO_ENCAMINHAMENTO = %1").arg(request));
        for (int i = 0; i < n; ++i) {
            out << scalar(QStringLiteral(
                              "select CANAL || ' ' || RESULTADO || ' ' || coalesce(NUMERO, '-') || ' ' || "
                              "coalesce(cast(PRAZO_RESPOSTA as varchar(10)), '-') || ' ' || USUARIO || "
                              "' ' || coalesce(OBS, '-') from TENTATIVA_CONTATO where "
                              "CODIGO_ENCAMINHAMENTO = %1 order by CODIGO rows %2 to %2")
                              .arg(request)
                              .arg(i + 1))
                       .toString();
        }
        return out;
    }
};

TEST_F(Contacts, RecordedOnTheTabWithTheDeadlineItProposes)
{
    open();
    select(7);
    showTab();
    const QString phone = dm->cdsaluno->fieldByName(QStringLiteral("CONTATO_1")).asString();
    // The number field is filled in ahead of time from CONTATO_1 of the current request.
    EXPECT_EQ(w<QLineEdit>("edt_numero_contato")->text(), phone) << "the first telephone, to try first";
    // nothing chosen: refused
    click(screen.get(), "btn_registrar_contato");
    // Clicking with no channel and no result chosen only shows this message. The empty attempt
    // list checked later confirms nothing was stored.
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("Escolha o canal e o resultado da tentativa de contato.")});
    pick(w<QComboBox>("cb_canal_contato"), QStringLiteral("TELEFONE"));
    pick(w<QComboBox>("cb_resultado_contato"), QStringLiteral("NAO ATENDEU"));
    // The test clock's today is 11/12/2026, so NAO ATENDEU proposes 11 + 3 = 14/12/2026.
    EXPECT_EQ(w<QLineEdit>("edt_prazo_resposta")->text(), QStringLiteral("14/12/2026")) << "three days";
    pick(w<QComboBox>("cb_resultado_contato"), QStringLiteral("ATENDEU"));
    // "//" is the date mask with no digits in it. An ATENDEU attempt carries no deadline.
    EXPECT_EQ(w<QLineEdit>("edt_prazo_resposta")->text(), QStringLiteral("//")) << "answered: no deadline";
    pick(w<QComboBox>("cb_resultado_contato"), QStringLiteral("RECADO"));
    typeInto(w<QLineEdit>("edt_obs_contato"), QStringLiteral("falou com a avó"));
    dialogs->clear();
    click(screen.get(), "btn_registrar_contato");
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
    // The note is stored in upper case, "falou com a avó" becoming "FALOU COM A AVÓ". The 14/12
    // deadline proposed for NAO ATENDEU was kept when the result changed to RECADO.
    EXPECT_EQ(attempts(7),
              QStringList{QStringLiteral("TELEFONE RECADO %1 2026-12-14 VIDA FALOU COM A AVÓ").arg(phone)});
    // This reads the whole table, which works because this is the only attempt stored so far.
    EXPECT_EQ(scalar(QStringLiteral("select DATA from TENTATIVA_CONTATO")).toDate(), now().date());
    auto* grid = w<dbw::DBGrid>("dbgrid_contatos");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // Column 3 of the contacts grid holds the result.
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("RECADO"));
    // After a successful record the note field is emptied, ready for the next attempt.
    EXPECT_TRUE(w<QLineEdit>("edt_obs_contato")->text().isEmpty());

    // a deadline that is not a date
    pick(w<QComboBox>("cb_resultado_contato"), QStringLiteral("NAO ATENDEU"));
    auto* deadline = w<QLineEdit>("edt_prazo_resposta");
    // 31/02 has the form of a date but is not a real day. It is refused, and the count stays at
    // the one attempt already stored.
    deadline->setText(QStringLiteral("31/02/2026"));
    click(screen.get(), "btn_registrar_contato");
    EXPECT_EQ(dialogs->texts().last(), QStringLiteral("Prazo de resposta inválido: digite dia/mês/ano."));
    EXPECT_EQ(attempts(7).size(), 1);

    // a request not saved yet has nothing to record against
    click(screen.get(), "bntnovo");
    // A new record has no key yet, so the grid shows no attempts.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    click(screen.get(), "btn_registrar_contato");
    EXPECT_EQ(dialogs->texts().last(),
              QStringLiteral("Grave o pedido antes de registrar uma tentativa de contato."));
    // The insert is cancelled so that request 7 can be deleted below without an unsaved row
    // pending.
    click(screen.get(), "bntcancelar");

    // deleting the request deletes its attempts
    exec(QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 7"));
    EXPECT_EQ(count(QStringLiteral("TENTATIVA_CONTATO")), 0);
}

TEST_F(Contacts, AWhatsappMessageSentFromTheRegisterIsAnAttempt)
{
    open();
    select(9);
    // std::exchange hands over this send on the first call and leaves nullopt behind. The second
    // click then behaves like a window closed without sending.
    std::optional<requests::WhatsappSent> sends =
        requests::WhatsappSent{QStringLiteral("5564999990000"), QStringLiteral("Olá, há vaga.\nVenha.")};
    screen->setWhatsappOpener([&](QWidget*) { return std::exchange(sends, std::nullopt); });
    click(screen.get(), "Button1");
    // The message's line break becomes a space in the stored note. The number is stored exactly as
    // the window returned it.
    EXPECT_EQ(attempts(9), QStringList{QStringLiteral(
                               "WHATSAPP RECADO 5564999990000 2026-12-14 VIDA Olá, há vaga. Venha.")});
    click(screen.get(), "Button1"); // closed without sending
    EXPECT_EQ(attempts(9).size(), 1);
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// The whole way: the shell's register, its message window, the browser asked to open the chat.
TEST_F(Contacts, TheShellsWhatsappWindowSaysWhatItSent)
{
    std::vector<QUrl> opened;
    sys::DesktopActions desktop;
    // openUrl is replaced so the chat URL is only recorded and no browser is started.
    desktop.openUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    sys::setDesktopActions(desktop);
    const std::unique_ptr<QDialog> shellRegister(shell::newReferralRegister(nullptr));
    // The cast assumes the shell's register is a TFrm_Cad_Aluno.
    static_cast<TFrm_Cad_Aluno*>(shellRegister.get())->setClock(&ScreenTest::now);
    showScreen(shellRegister.get());
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), 9, false, false));
    // The handler runs when the WhatsApp window opens modally. It types a number without the 55
    // prefix.
    onNextModal([](QWidget* window) {
        auto* whats = static_cast<TFrm_Whats*>(window);
        whats->edtnumero->setText(QStringLiteral("999990000"));
        whats->Button4->click(); // "DIRETO SEM MSG"
    });
    click(shellRegister.get(), "Button1");
    // The desktop actions are put back before any ASSERT, so an early return cannot leave the fake
    // installed for later tests.
    sys::setDesktopActions(sys::DesktopActions{});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(attempts(9).size(), 1);
    // The stored number starts with 55 although only 999990000 was typed, so the prefix is added
    // on the way.
    EXPECT_TRUE(attempts(9).value(0).startsWith(QStringLiteral("WHATSAPP RECADO 55")));
    EXPECT_TRUE(attempts(9).value(0).endsWith(
        QStringLiteral("999990000 2026-12-14 VIDA CONVERSA ABERTA SEM MENSAGEM")));
}

TEST_F(Contacts, OverdueMeansTheLatestUnansweredAttemptsDeadlineHasPassed)
{
    // today is 11/12/2026
    const struct
    {
        // A request key from 11 to 19, each with its own attempts.
        int request;
        const char* attempts; // rows of (DATA, HORA, RESULTADO, PRAZO_RESPOSTA), in key order
        // Whether overdueRequests should return this request.
        bool overdue;
    } cases[] = {
        {11, "('2026-12-05', '10:00', 'NAO ATENDEU', '2026-12-10')", true},
        {12, "('2026-12-08', '10:00', 'NAO ATENDEU', '2026-12-11')", false}, // ends today
        {13, "('2026-12-05', '10:00', 'NAO ATENDEU', '2026-12-08'), ('2026-12-09', '09:00', 'ATENDEU', null)",
         false},
        {14,
         "('2026-12-05', '10:00', 'RECADO', '2026-12-08'), ('2026-12-09', '09:00', 'RECADO', '2026-12-12')",
         false},
        {15,
         "('2026-12-09', '16:00', 'RECADO', '2026-12-12'), ('2026-12-05', '10:00', 'RECADO', '2026-12-08')",
         false},
        {16,
         "('2026-12-05', '08:00', 'ATENDEU', null), ('2026-12-05', '10:00', 'NUMERO ERRADO', '2026-12-07')",
         true},
        {17, "('2026-12-05', '10:00', 'ATENDEU', null)", false},
        // answered: nothing pending, whatever deadline was typed with it
        {18, "('2026-12-05', '10:00', 'ATENDEU', '2026-12-09')", false},
        {19,
         "('2026-12-05', '10:00', 'NAO ATENDEU', '2026-12-08'), ('2026-12-06', '10:00', 'ATENDEU', "
         "'2026-12-09')",
         false},
    };
    int key = 0;
    for (const auto& c : cases) {
        // Splitting on "), (" and then stripping the parentheses turns "('2026-12-05', '10:00',
        // 'NAO ATENDEU', '2026-12-10')" into four SQL values for %3. The keys run from 1 across
        // all cases.
        for (const QString& values : QString::fromLatin1(c.attempts).split(QStringLiteral("), ("))) {
            QString row = values;
            row.remove(u'(').remove(u')');
            exec(QStringLiteral(
                     "insert into TENTATIVA_CONTATO (CODIGO, CODIGO_ENCAMINHAMENTO, DATA, HORA, RESULTADO, "
                     "PRAZO_RESPOSTA, CANAL, USUARIO) values (%1, %2, %3, 'TELEFONE', 'VIDA')")
                     .arg(++key)
                     .arg(c.request)
                     .arg(row));
        }
    }
    std::vector<int> expected;
    // The expected set comes from the table's flags. It is compared after sorting, because the
    // result itself is ordered by deadline.
    for (const auto& c : cases) {
        if (c.overdue)
            expected.push_back(c.request);
    }
    std::vector<int> overdue;
    for (const requests::OverdueRequest& r : requests::overdueRequests(dm->conexao, now().date()))
        overdue.push_back(r.request);
    // by deadline: 16 (07/12), 11 (10/12)
    EXPECT_EQ(overdue, (std::vector<int>{16, 11}));
    // Sorting puts the result in key order for the comparison with expected.
    std::sort(overdue.begin(), overdue.end());
    EXPECT_EQ(overdue, expected);

    // the window lists them and goes to the one chosen
    open();
    showTab();
    // The handler is registered before the click that opens the window modally.
    onNextModal([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("PRAZOS DE RESPOSTA VENCIDOS"));
        // the rule is on the screen, the answered attempts' with it
        EXPECT_TRUE(child<QLabel>(window, "lbl_regra")
                        ->text()
                        .contains(QStringLiteral(
                            "Quando a família ATENDEU na última tentativa, o pedido não aparece")));
        auto* table = child<QTableWidget>(window, "grid_pedidos");
        ASSERT_EQ(table->rowCount(), 2);
        // Row 1 is request 11 because the rows follow the deadline order 07/12, 10/12. Column 8
        // shows the deadline as dd/MM/yyyy.
        EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("11"));
        EXPECT_EQ(table->item(1, 8)->text(), QStringLiteral("10/12/2026"));
        table->selectRow(1);
        click(window, "btn_ir_pedido");
    });
    click(screen.get(), "btn_prazos_vencidos");
    // Choosing a row and clicking the button moves the register to that request.
    EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger(), 11);
}

} // namespace
