// Every list of the program can be taken out to a spreadsheet (each grid has the entry
// "Exportar para CSV...", Ctrl+E, in its context menu) and shows its captions whole.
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
#include "referral/U_pedidos_duplicados.h"
#include "referral/U_pesquisa.h"
#include "referral/U_pesquisa_escolas.h"
#include "referral/U_prazos_vencidos.h"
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
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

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

using ScreenList = std::vector<std::pair<const char*, std::function<QDialog*()>>>;

const ScreenList& everyScreenWithGrids()
{
    static const ScreenList screens = {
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
        {"pedidos repetidos", [] { return new TFrm_Pedidos_Duplicados({}, nullptr); }},
        {"prazos vencidos", [] { return new TFrm_Prazos_Vencidos({}, nullptr); }},
        {"atendimento ao publico", make<TFrm_Atendimento_Geral>()},
        {"atendimento informacao", make<TFrm_Cad_Atendimento>()},
        {"pesquisas", make<TFrm_Pesquisas>()},
        {"cadastro escolar anual", make<TFrm_Cad_Escolar_Anual>()},
        {"pesquisa cadastro escolar", make<TFrm_Pes_Cad_Escolar_Anual>()},
        {"cartao sus", make<TFrm_Pes_Cad_Escolar_Anual_SUS>()},
        {"filtro escolar anual", make<TFrm_Pesq_Escolar_Anual_Filtro>()},
    };
    return screens;
}

// The grids of a shown screen, without the lists that pick-lists and calendars keep for themselves.
QList<QAbstractItemView*> gridsOf(const QWidget* screen)
{
    QList<QAbstractItemView*> grids;
    for (QAbstractItemView* grid : screen->findChildren<QAbstractItemView*>()) {
        if (!qobject_cast<const QAbstractItemView*>(grid->parentWidget()) &&
            !grid->inherits("QComboBoxListView") && !grid->inherits("QCalendarView"))
            grids.append(grid);
    }
    return grids;
}

TEST_F(EveryGrid, HasTheExportEntryInItsContextMenu)
{
    for (const auto& [name, create] : everyScreenWithGrids()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> screen(create());
        showScreen(screen.get());
        int checked = 0;
        for (const QAbstractItemView* grid : gridsOf(screen.get())) {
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

// A caption cut short leaves the clerk guessing what the column holds.
TEST_F(EveryGrid, ShowsEveryCaptionWhole)
{
    for (const auto& [name, create] : everyScreenWithGrids()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> screen(create());
        showScreen(screen.get());
        for (QAbstractItemView* view : gridsOf(screen.get())) {
            const auto* grid = qobject_cast<const QTableView*>(view);
            if (!grid || !grid->isVisibleTo(screen.get()))
                continue;
            SCOPED_TRACE(grid->objectName().toStdString());
            const QHeaderView* header = grid->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                    continue;
                QStyleOptionHeader option;
                option.initFrom(header);
                option.section = c;
                option.text = header->model()->headerData(c, Qt::Horizontal).toString();
                const int needed = header->style()
                                       ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
                                       .width();
                EXPECT_GE(header->sectionSize(c), needed) << option.text.toStdString();
            }
        }
        leave(screen.get());
    }
}

} // namespace
