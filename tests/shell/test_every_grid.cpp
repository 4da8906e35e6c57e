// Every list of the program can be taken out to a spreadsheet (each grid has the entry
// "Exportar para CSV...", Ctrl+E, in its context menu) and shows its captions and cells whole.
#include "console/U_pesquisa_relatorios.h"
#include "demand/U_demanda_vagas.h"
#include "desk/U_atendimento_ao_publico.h"
#include "desk/U_atendimento_informacao.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/GridColumns.h"
#include "referral/U_Cad_Alunos.h"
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
#include "registration/U_Pes_Cad_Escolar_Anual_sus.h"
#include "registration/U_cad_escolar_anual.h"
#include "registration/U_pesq_cad_escolar_anual.h"
#include "registration/U_pesq_escolar_anual_filtro.h"
#include "tests/support/ScreenTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace screen_driver;

namespace {

class EveryGrid : public testing_support::ScreenTest
{
protected:
    // Signs in as SUPORTE before each test, so every screen opens for that user.
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    }
    // Long texts where the clerk found columns cut, on every request: a remark of an attempt to
    // reach the family, a long grade, and the change of it in the request's history.
    void addLongRows() const
    {
        // Adds one contact attempt to each request, keyed 900 plus the request's code, each
        // carrying a long remark.
        exec(QStringLiteral(
            "insert into TENTATIVA_CONTATO (CODIGO, CODIGO_ENCAMINHAMENTO, DATA, HORA, USUARIO, CANAL, "
            "NUMERO, "
            "RESULTADO, OBS, PRAZO_RESPOSTA) select 900 + CODIGO, CODIGO, '2026-12-10', '10:00', 'VIDA', "
            "'PRESENCIAL', '(64)99988-7766', 'NUMERO ERRADO', 'A FAMILIA PEDIU PARA LIGAR DEPOIS DAS 18H, NO "
            "TRABALHO DA MAE', '2026-12-13' from ENCAMINHAMENTO"));
        // Every request gets the same status and a long grade name, so the grids that show them
        // are handed wide cells.
        exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'TRANSFERENCIA', NOMES_SERIES = "
                            "'6° E. FUNDAMENTAL 2 - FINAL'"));
    }
};

// Factory for screens whose constructor takes only the parent; the two screens that take an extra
// first argument are written out as lambdas in the list.
template <class Screen> std::function<QDialog*()> make()
{
    return [] { return new Screen(nullptr); };
}

bool inSomeMenu(const QWidget* window, const QAction* action)
{
    // Searches every QMenu under the window. The const_cast is needed because
    // QList<QAction*>::contains takes a non-const pointer.
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->actions().contains(const_cast<QAction*>(action)))
            return true;
    }
    return false;
}

using ScreenList = std::vector<std::pair<const char*, std::function<QDialog*()>>>;

const ScreenList& everyScreenWithGrids()
{
    // Built once, on the first call; each entry pairs a trace name with a factory that makes a
    // fresh screen with no parent on every call.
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
        // Leaves out a view whose parent is itself a view, and, by class name, Qt's combo-box
        // popup list and calendar table.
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
        // Each screen is created, shown, checked and left before the next one; the unique_ptr
        // deletes it at the end of the iteration.
        const std::unique_ptr<QDialog> screen(create());
        showScreen(screen.get());
        int checked = 0;
        for (const QAbstractItemView* grid : gridsOf(screen.get())) {
            SCOPED_TRACE(grid->objectName().toStdString());
            const QAction* entry = dbw::csvExportAction(grid);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
            // With ActionsContextMenu the grid's own actions form its context menu, so the entry
            // must be among them; otherwise the entry must sit in some QMenu of the screen.
            if (grid->contextMenuPolicy() == Qt::ActionsContextMenu)
                EXPECT_TRUE(grid->actions().contains(const_cast<QAction*>(entry)));
            else
                EXPECT_TRUE(inSomeMenu(screen.get(), entry)) << "the screen's own menu offers it";
            ++checked;
        }
        // At least one grid per screen, so a screen whose grids were all filtered out fails here.
        EXPECT_GT(checked, 0);
        leave(screen.get());
    }
}

// The widest text of a column among the rows in view, as the grid draws it.
int widestCellInView(const QTableView* grid, int column)
{
    const QAbstractItemModel* model = grid->model();
    // rowAt() returns -1 off the rows: `first` falls back to 0, and `last` to the model's last row
    // when the rows end above the bottom pixel. For example, with 3 rows of 30 px in a 300 px
    // viewport, rowAt(299) is -1, so `last` is 2. With no rows, `last` is -1 and the loop is
    // skipped, giving 0.
    const int first = std::max(0, grid->rowAt(0));
    int last = grid->rowAt(grid->viewport()->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    // The focus-frame margin plus one pixel, counted on each side of the text.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, column);
        const QVariant font = index.data(Qt::FontRole);
        // A font given by the model for a row takes precedence over the grid's own font.
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
        widest = std::max(widest, metrics.horizontalAdvance(index.data().toString()) + 2 * margin);
    }
    return widest;
}

// Asks the style for the size of a header section holding this caption, with the header's own font
// and style.
int captionWidth(const QHeaderView* header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = header->model()->headerData(section, Qt::Horizontal).toString();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

// The grids of the screen in view now, each page of its tabs in turn.
void forEachGridInView(QWidget* screen, const std::function<void(const QTableView*)>& check)
{
    // The 50 ms wait gives a freshly shown page time to load and fit its columns; only table views
    // visible within the screen are checked, so grids on hidden pages are skipped.
    auto checkShown = [&] {
        QTest::qWait(50); // the rows a page reads when shown, and the columns fitted to them
        for (QAbstractItemView* view : gridsOf(screen)) {
            const auto* grid = qobject_cast<const QTableView*>(view);
            if (grid && grid->isVisibleTo(screen)) {
                SCOPED_TRACE(grid->objectName().toStdString());
                check(grid);
            }
        }
    };
    checkShown();
    // For each tab widget, visits every enabled, visible page other than the current one, which
    // checkShown already covered, then restores the page that was shown.
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                continue;
            SCOPED_TRACE(tabs->tabText(page).toStdString());
            tabs->setCurrentIndex(page);
            checkShown();
        }
        tabs->setCurrentIndex(shown);
    }
}

// A caption cut short leaves the clerk guessing what the column holds, a cell cut short what
// the row says; the longest texts are cut at widestCellCap all the same.
TEST_F(EveryGrid, ShowsEveryCaptionAndItsWidestCellWhole)
{
    // The long rows go in once, before any screen opens, so every grid reads them.
    addLongRows();
    for (const auto& [name, create] : everyScreenWithGrids()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> screen(create());
        showScreen(screen.get());
        forEachGridInView(screen.get(), [](const QTableView* grid) {
            const QHeaderView* header = grid->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                // Hidden or zero-width columns are meant to be out of view and are skipped.
                if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                    continue;
                const QString caption = header->model()->headerData(c, Qt::Horizontal).toString();
                // The column must be at least as wide as its caption, and at least min(widest
                // cell, cap). If a cell needs 900 px and widestCellCap gives 400, a 400 px column
                // passes.
                EXPECT_GE(header->sectionSize(c), captionWidth(header, c))
                    << "caption " << caption.toStdString();
                EXPECT_GE(header->sectionSize(c),
                          std::min(widestCellInView(grid, c), dbw::widestCellCap(grid)))
                    << "cells of " << caption.toStdString();
            }
        });
        leave(screen.get());
    }
}

// Where the window has the size its design gives it, on the department's 1366x768 screen, every
// column of every grid is in view without scrolling sideways.
TEST_F(EveryGrid, TheLastColumnIsInViewInTheWindowsOfAGivenSize)
{
    addLongRows();
    // The checks below assume the screen has this exact size; on any other size the test stops
    // here.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    const std::pair<const char*, std::function<QDialog*()>> screens[] = {
        {"encaminhamento", make<TFrm_Cad_Aluno>()},
        {"vagas", make<TFrm_Cad_Vagas>()},
        {"pesquisa", make<TFrm_Filtro>()},
        {"pesquisa de escolas", make<TFrm_Pesquisa_Escolas>()},
    };
    for (const auto& [name, create] : screens) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> screen(create());
        showScreen(screen.get());
        forEachGridInView(screen.get(), [](const QTableView* grid) {
            const QHeaderView* header = grid->horizontalHeader();
            // Walks back over hidden columns to the last shown one; it stops at column 0 even if
            // that column is hidden.
            int last = header->count() - 1;
            while (last > 0 && header->isSectionHidden(last))
                --last;
            const QString caption = header->model()->headerData(last, Qt::Horizontal).toString();
            // The column's right edge must lie within the viewport and its left edge at or past 0,
            // which means nothing has been scrolled sideways. No horizontal scroll bar may show.
            EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last),
                      grid->viewport()->width())
                << caption.toStdString() << " out of view";
            EXPECT_GE(header->sectionViewportPosition(last), 0) << caption.toStdString();
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << caption.toStdString();
        });
        leave(screen.get());
    }
}

} // namespace
