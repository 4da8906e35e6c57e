// What a window manager is asked to draw around each window: the registers and the support
// window have the system menu only, the windows that may be resized have every button. Every
// window opened over another is a dialog, which a window manager keeps with it. Every window
// fits a 1366x768 screen, and the vacancy grid shows its captions and every column.
#include "console/U_pesquisa_relatorios.h"
#include "demand/U_demanda_vagas.h"
#include "desk/U_atendimento_ao_publico.h"
#include "referral/U_Cad_Alunos.h"
#include "referral/U_pesquisa.h"
#include "referral/U_vagas.h"
#include "registers/U_agendamento.h"
#include "registers/U_cad_cidades.h"
#include "registers/U_cad_escola.h"
#include "registers/U_cad_presidente.h"
#include "registers/U_cadusuario.h"
#include "registration/U_pesq_escolar_anual_filtro.h"
#include "shell/U_Suporte.h"
#include "shell/U_principal.h"
#include "shell/U_rh.h"
#include "shell/U_tela_escola.h"
#include "shell/U_whats.h"
#include "tests/support/ScreenTest.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <functional>
#include <memory>

namespace {

class EveryWindow : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    }
};

template <class Window> std::function<QDialog*()> make()
{
    return [] { return new Window(nullptr); };
}

TEST_F(EveryWindow, AsksForTheTitleBarButtonsItHas)
{
    enum class Frame { SystemMenuOnly, Ordinary, MaximiseOnly };
    const std::tuple<const char*, std::function<QDialog*()>, Frame> windows[] = {
        {"suporte", make<TFrm_Suporte>(), Frame::SystemMenuOnly},
        {"whatsapp", make<TFrm_Whats>(), Frame::SystemMenuOnly},
        {"escolas", make<TFrm_Cad_Escola>(), Frame::SystemMenuOnly},
        {"presidentes", make<TFrm_Cad_Presidente>(), Frame::SystemMenuOnly},
        {"usuarios", make<TFrmCadUsuario>(), Frame::SystemMenuOnly},
        {"agenda", make<TForm_Agenda>(), Frame::SystemMenuOnly},
        {"encaminhamento", make<TFrm_Cad_Aluno>(), Frame::SystemMenuOnly},
        {"vagas", make<TFrm_Cad_Vagas>(), Frame::SystemMenuOnly},
        {"pesquisa", make<TFrm_Filtro>(), Frame::SystemMenuOnly},
        {"atendimento ao publico", make<TFrm_Atendimento_Geral>(), Frame::SystemMenuOnly},
        {"pesquisas", make<TFrm_Pesquisas>(), Frame::SystemMenuOnly},
        {"cidades", make<TFrm_Cad_Cidade>(), Frame::Ordinary},
        {"vida escolar", make<TFrmPrincipal>(), Frame::Ordinary},
        {"escolas (setor)", make<TFrm_Escolas>(), Frame::Ordinary},
        {"rh", make<TFrm_RH>(), Frame::MaximiseOnly},
        {"demanda x vagas", make<TFrm_Demanda_Vagas>(), Frame::Ordinary},
        {"filtro escolar anual", make<TFrm_Pesq_Escolar_Anual_Filtro>(), Frame::Ordinary},
    };
    for (const auto& [name, create, frame] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> window(create());
        // Room left for a title bar on a 1366x768 screen (the window manager fits a maximised one).
        if (!window->windowState().testFlag(Qt::WindowMaximized)) {
            EXPECT_LE(window->width(), 1366);
            EXPECT_LE(window->height(), 768 - 40);
        }
        const Qt::WindowFlags flags = window->windowFlags();
        // a dialog: minimised, it takes the windows under it along, and comes back with them
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
        if (frame == Frame::MaximiseOnly) {
            EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            continue;
        }
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        if (frame == Frame::SystemMenuOnly) {
            // Without the customize hint a window manager is not told which buttons to leave out.
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        } else {
            EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        }
    }
}

TEST_F(EveryWindow, VacancyGridShowsEveryCaptionAndColumn)
{
    TFrm_Cad_Vagas screen;
    screen_driver::showScreen(&screen);
    QApplication::processEvents();
    auto* grid = screen_driver::child<QTableView>(&screen, "dbgrid_vagas");
    ASSERT_NE(grid, nullptr);
    const QHeaderView* header = grid->horizontalHeader();
    int total = 0;
    for (int c = 0; c < header->count(); ++c) {
        SCOPED_TRACE(grid->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(caption) + 2 * margin);
        total += header->sectionSize(c);
    }
    EXPECT_LE(total, grid->viewport()->width());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    screen_driver::leave(&screen);
}

} // namespace
