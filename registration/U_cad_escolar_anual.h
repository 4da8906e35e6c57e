#pragma once

#include "forms/RecordScreen.h"
#include "platform/system/Clock.h"

#include <QDateTime>

#include <functional>

class AgeLabel;
class QAction;
class QComboBox;
class QLabel;

namespace dbw {
class DBComboBox;
class DBEdit;
} // namespace dbw

namespace documents {
class Document;
}

// "CADASTRO ESCOLAR": the yearly registration of the children who apply for a place in a
// municipal school, with its searches and the candidate's registration form.
class TFrm_Cad_Escolar_Anual final : public RecordScreen
{
    Q_OBJECT

public:
    using Preview = std::function<void(const documents::Document& document, QWidget* parent)>;

    explicit TFrm_Cad_Escolar_Anual(QWidget* parent = nullptr);

    // The clock for the date of registration, the base years and the age (tests set a fixed day).
    void setClock(sys::Clock clock);
    // How a document is shown; by default its modal print preview. The searches get it too.
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    void bntfiltrarClick();
    void Button3Click();
    void FormulriodeCadastroEscolarCMEI1Click();
    void AlunosCartaoSus1Click();

    void ativabtn() override;
    void desativabtn() override;

protected:
    void FormShow() override;
    void bntnovoClick() override;
    void bnteditarClick() override;
    void bntgravarClick() override;
    void bntpesquisarClick() override;

private:
    void buildEditors();
    void buildListPanel();
    void buildSearchGroup();
    void buildMenus();
    void connectHandlers();
    void setEditTabOrder();
    void fillBaseYears();
    void setPrintingEnabled(bool enabled);

    void dbcpfExit();
    void writeTotalAluno();
    void writeTotal();

    QDate today() const { return m_clock.today(); }

    sys::Clock m_clock;
    Preview m_preview;

    dbw::DBEdit* m_dbdata = nullptr;
    dbw::DBEdit* m_dbusuario = nullptr;
    dbw::DBEdit* m_dbdatanasc = nullptr;
    dbw::DBEdit* m_dbcpf = nullptr;
    dbw::DBEdit* m_dbdeficiencia = nullptr;
    dbw::DBComboBox* m_dbanobase = nullptr;
    dbw::DBComboBox* m_dbcontrole = nullptr;
    QComboBox* m_db_escola_5 = nullptr;
    QWidget* m_button3 = nullptr;
    AgeLabel* m_lb_idade = nullptr;
    QLabel* m_lbl_total_aluno = nullptr;
    QLabel* m_lbl_total = nullptr;
    QList<QAction*> m_browseOnlyActions;
};
