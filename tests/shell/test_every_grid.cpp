// Every list of the program can be taken out to a spreadsheet: each grid of each screen has
// the entry "Exportar para CSV..." (Ctrl+E), in its context menu.
#include "annual/U_Pes_Cad_Escolar_Anual_sus.h"
#include "annual/U_atendimento_ao_publico.h"
#include "annual/U_atendimento_informacao.h"
#include "annual/U_cad_escolar_anual.h"
#include "annual/U_pesq_cad_escolar_anual.h"
#include "annual/U_pesq_escolar_anual_filtro.h"
#include "annual/U_pesquisa_relatorios.h"
#include "platform/widgets/CsvExport.h"
#include "referral/U_Cad_Alunos.h"
#include "referral/U_demanda_vagas.h"
#include "referral/U_pesquisa.h"
#include "referral/U_pesquisa_escolas.h"
#include "referral/U_vagas.h"
#include "registers/U_Cad_Colaborador.h"
#include "registers/U_Cad_Funcionario.h"
#include "registers/U_agendamento.h"
#include "registers/U_cad_cidades.h"
#include "registers/U_cad_cronograma_escolar.h"
#include "registers/U_cad_escola.h"
#include "registers/U_cad_presidente.h"
#include "registers/U_cad_serie.h"
#include "registers/U_cad_turno.h"
#include "registers/U_cadusuario.h"
#include "tests/support/ScreenTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QMenu>

#include <functional>
#include <memory>

using namespace screen_driver;

namespace {

class EveryGrid : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    }
};

template <class Screen> std::function<QDialog*()> make()
{
    return [] { return new Screen(nullptr); };
}

bool inSomeMenu(const QWidget* window, const QAction* action)
{
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->actions().contains(const_cast<QAction*>(action)))
            return true;
    }
    return false;
}

TEST_F(EveryGrid, HasTheExportEntryInItsContextMenu)
{
    const std::pair<const char*, std::function<QDialog*()>> screens[] = {
        {"escolas", make<TFrm_Cad_Escola>()},
        {"series", make<TFrm_Cad_Serie>()},
        {"turnos", make<TFrm_Cad_Turno>()},
        {"cidades", make<TFrm_Cad_Cidade>()},
        {"presidentes", make<TFrm_Cad_Presidente>()},
        {"usuarios", make<TFrmCadUsuario>()},
        {"colaboradores", make<TFrm_Cad_Colaborador>()},
        {"funcionarios", make<TFrm_Cad_Funcionario>()},
        {"cronograma", make<TFrm_Cad_Cronograma_Escolar>()},
        {"agenda", make<TForm_Agenda>()},
        {"encaminhamento", make<TFrm_Cad_Aluno>()},
        {"vagas", make<TFrm_Cad_Vagas>()},
        {"pesquisa", make<TFrm_Filtro>()},
        {"pesquisa de escolas", make<TFrm_Pesquisa_Escolas>()},
        {"demanda x vagas", make<TFrm_Demanda_Vagas>()},
        {"atendimento ao publico", make<TFrm_Atendimento_Geral>()},
        {"atendimento informacao", make<TFrm_Cad_Atendimento>()},
        {"pesquisas", make<TFrm_Pesquisas>()},
        {"cadastro escolar anual", make<TFrm_Cad_Escolar_Anual>()},
        {"pesquisa cadastro escolar", make<TFrm_Pes_Cad_Escolar_Anual>()},
        {"cartao sus", make<TFrm_Pes_Cad_Escolar_Anual_SUS>()},
        {"filtro escolar anual", make<TFrm_Pesq_Escolar_Anual_Filtro>()},
    };
    for (const auto& [name, create] : screens) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> screen(create());
        showScreen(screen.get());
        const QList<QAbstractItemView*> grids = screen->findChildren<QAbstractItemView*>();
        int checked = 0;
        for (const QAbstractItemView* grid : grids) {
            if (qobject_cast<const QAbstractItemView*>(grid->parentWidget()) ||
                grid->inherits("QComboBoxListView") || grid->inherits("QCalendarView"))
                continue; // pick-lists' and calendars' own lists
            SCOPED_TRACE(grid->objectName().toStdString());
            const QAction* entry = dbw::csvExportAction(grid);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
            if (grid->contextMenuPolicy() == Qt::ActionsContextMenu)
                EXPECT_TRUE(grid->actions().contains(const_cast<QAction*>(entry)));
            else
                EXPECT_TRUE(inSomeMenu(screen.get(), entry)) << "the screen's own menu offers it";
            ++checked;
        }
        EXPECT_GT(checked, 0);
        leave(screen.get());
    }
}

} // namespace
