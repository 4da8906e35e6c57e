#pragma once

#include "forms/RecordScreen.h"
#include "platform/system/Clock.h"
#include "referral/RepeatQuestion.h"
#include "requests/ContactAttempts.h"
#include "requests/RequestQueue.h"

#include <QDateTime>

#include <functional>
#include <optional>

class AgeLabel;
class QLabel;
class QTabWidget;

namespace dbw {
class DBMemo;
}

namespace documents {
class Document;
}

namespace referral {
class ContactsTab;
class QueueLine;
class RequestHistoryTab;
class VacancyTab;
} // namespace referral

// "CADASTRO DE ALUNOS  PARA ENCAMINHAMENTO": the requests for a school place, the vacancy
// look-up and the referral documents of the selected request.
class TFrm_Cad_Aluno final : public RecordScreen
{
    Q_OBJECT

public:
    using Preview = std::function<void(const documents::Document& document, QWidget* parent)>;
    // Opens the WhatsApp message window over owner; what it sent, if it sent anything.
    using WhatsappOpener = std::function<std::optional<requests::WhatsappSent>(QWidget* owner)>;

    explicit TFrm_Cad_Aluno(QWidget* parent = nullptr);

    // The clock for the date of service and the age (tests set a fixed day).
    void setClock(sys::Clock clock) { m_clock = std::move(clock); }
    // How a document is shown; by default its modal print preview.
    void setPreview(Preview preview) { m_preview = std::move(preview); }
    // A filter put on the requests each time the register has opened (the demand window's
    // school, grade and shift).
    void setOpeningFilter(const QString& filter) { m_openingFilter = filter; }
    // How the WhatsApp message window opens; the shell that opens the register gives it.
    // A message sent from the register is recorded as an attempt to reach the family.
    void setWhatsappOpener(WhatsappOpener opener) { m_openWhatsapp = std::move(opener); }

    void bntfiltrarClick();
    void limpar_campos_edit();
    void filtrar_vagas();
    bool nivel();

    // Documents
    void bntencaminhamentoClick();
    void EncaminhamentoCompleto1Click();
    void btn_encaminhamento_esperaClick();
    void bntdeclaracaovagaClick();

    // Following a request
    void HistoricoPedidoClick();  // "Histórico do Pedido"
    void PedidosRepetidosClick(); // "Pedidos Possivelmente Repetidos"
    void PrazosVencidosClick();   // "Prazos de Resposta Vencidos"
    void FolhaPosicaoClick();     // "Folha de Posição"
    // Where the current request stands in its queue, as computed after the last save.
    std::optional<requests::QueuePlace> queuePlace();
    // Shows the request in the list, which is reloaded whole for it.
    void goToRequest(int key);

protected:
    void FormShow() override;
    void bntnovoClick() override;
    void bnteditarClick() override;
    void bntpesquisarClick() override;
    void bntgravarClick() override;
    void bntexcluirClick() override;
    void bntcancelarClick() override;
    bool mayDelete() override { return nivel(); }

private:
    void buildEditors();
    void buildAgeTable(QWidget* page);
    void buildSearchGroup();
    void buildMenus();
    void connectHandlers();

    void Button1Click();
    void searchChanged(QLineEdit* box);
    void applySearch(QLineEdit* box);
    void dbcpfExit();
    void dbdatanascExit();
    void writeTotal();
    void filtrar1Click();
    void edt_busca_vagasChange();
    void showDocument(const documents::Document& document);

    // Following a request (U_Cad_Alunos_FollowUp.cpp)
    void buildFollowUp();
    bool reloadRequests(); // "Filtro" without the queue; false while a row is open
    bool confirmNotRepeated();
    void recordWhatsapp(const requests::WhatsappSent& sent);

    QDate today() const { return m_clock.today(); }

    sys::Clock m_clock;
    Preview m_preview;
    WhatsappOpener m_openWhatsapp;
    QString m_openingFilter;

    QTabWidget* m_pages = nullptr;
    referral::VacancyTab* m_vacancyTab = nullptr;
    dbw::DBEdit* m_dbdataatendimento = nullptr;
    dbw::DBEdit* m_dbdatanasc = nullptr;
    dbw::DBEdit* m_dbcpf = nullptr;
    dbw::DBEdit* m_dbusuario = nullptr;
    dbw::DBMemo* m_dbobs = nullptr;
    QLineEdit* m_edtbuscamae = nullptr;
    QLineEdit* m_edt_obs = nullptr;
    QLineEdit* m_edtbusca_contato = nullptr;
    AgeLabel* m_lb_idade = nullptr;
    QLabel* m_lbl_total_aluno = nullptr;

    referral::QueueLine* m_queueLine = nullptr;
    referral::RepeatQuestion m_repeatQuestion;
    referral::RequestHistoryTab* m_historyTab = nullptr;
    referral::ContactsTab* m_contactsTab = nullptr;
};
