#pragma once

#include "data/ScreenChain.h"
#include "forms/FormDialog.h"
#include "platform/system/Clock.h"

#include <QDateTime>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ds {
class ClientDataSet;
class StoredProc;
} // namespace ds

namespace dbw {
class DBEdit;
class DBGrid;
class DBMemo;
class DataSource;
} // namespace dbw

// "CADASTRO DE ATENDIMENTO AO PUBLICO - ACESSO AO POLO": the visitors of the service point
// and each of their visits, on four pages whose tabs are hidden. The screen keeps its own
// visitors and visits, the visits following the visitor selected.
class TFrm_Atendimento_Geral final : public FormDialog
{
    Q_OBJECT

public:
    enum class Page { Listagem, Atendimento, Usuario, Acessos };

    // clock: the moment a visit is stamped with (the system clock unless a test fixes it).
    explicit TFrm_Atendimento_Geral(QWidget* parent = nullptr, sys::Clock clock = {});
    ~TFrm_Atendimento_Geral() override;

    ds::ClientDataSet* cdsMestre() const { return m_mestre.dataSet; }
    ds::ClientDataSet* cdsDetalhes() const { return m_detalhes.dataSet; }
    Page currentPage() const;

protected:
    void FormShow() override;
    void FormClose(bool& canClose) override;

    // Listing
    void EditconsultanomeChange();
    // Visitor page
    void btnnovoClick();
    void btnsalvaClick();
    void btnapagaClick();
    void btncancelaClick();
    void btnalteraClick();
    // Visit page
    void bntcadnovoClick();
    void bntcadsalvarClick();
    void bntcaexcluirClick();
    void bntcadcancelarClick();

private:
    void build();
    QWidget* buildListagem();
    QWidget* buildAtendimento();
    QWidget* buildUsuario();
    QWidget* buildAcessos();
    void connectHandlers();

    // Shows the page unless a visitor or a visit is still being typed; then says so and stays.
    bool showPage(Page page);
    // Back to the listing: the search box emptied and focused (the first visitor selected).
    void backToListagem();
    // True when nothing typed is waiting; otherwise tells the user to save or cancel it first.
    bool nothingPending();
    bool visitorPending() const;
    bool visitPending() const;
    void showVisitorName();

    sys::Clock m_clock;
    ScreenChain m_mestre;
    ScreenChain m_detalhes;
    dbw::DataSource* m_dsMestre;
    dbw::DataSource* m_dsDetalhes;
    ds::StoredProc* m_SP_GEN_USERPUB;
    ds::StoredProc* m_SP_GEN_ATENDIMENTO;

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_Editconsultanome = nullptr;
    dbw::DBGrid* m_DBGrid1 = nullptr;
    dbw::DBGrid* m_DBGrid2 = nullptr;
    dbw::DBGrid* m_DBGrid3 = nullptr;
    QLabel* m_nomeuser = nullptr;
    dbw::DBMemo* m_dbobs = nullptr;
    dbw::DBEdit* m_dbnome = nullptr;
};
