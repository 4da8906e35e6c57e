#pragma once

#include "forms/FormDialog.h"
#include "platform/system/Clock.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class AgeLabel;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dbw {
class DataSource;
class DBEdit;
class DBGrid;
} // namespace dbw

namespace documents {
class Document;
}

// "FORMULARIO DE PESQUISAS  E FILTROS": finds referral requests by school, grade, shift,
// status, benefit, the state of the seat given from the queue, period or name, counts them, and prints the
// list in view or the documents of the request selected. It edits nothing. The filter it leaves stays on
// cdsaluno, which it closes with the other datasets it opened when it closes.
class TFrm_Pesquisas final : public FormDialog
{
    Q_OBJECT

public:
    using Preview = std::function<void(const documents::Document& document, QWidget* parent)>;

    // Opens the datasets (FormCreate); throws when they cannot be opened.
    explicit TFrm_Pesquisas(QWidget* parent = nullptr);

    // The clock for the period pickers and the age (tests set a fixed day).
    void setClock(sys::Clock clock) { m_clock = std::move(clock); }
    // How a document is shown; by default its modal print preview.
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    void btlimpafiltroClick();
    void BitBtn6Click();
    void btSairClick();
    // The requests whose seat from the queue is in the state picked.
    void btn_filtra_reservaClick();

    // Documents
    void Button6Click();
    void Button1Click();
    void btn_encaminhamento_completoClick();
    void btn_encaminhamento_preenchidoClick();
    void btn_encaminhamento_esperaClick();
    void btn_folha_posicaoClick();
    void btn_mais_atendidosClick();

protected:
    void FormShow() override;
    void FormClose(bool& canClose) override;

private:
    // One group's filter: each column equal to its pick-list's text.
    using FilterTerms = std::vector<std::pair<QString, QComboBox*>>;
    struct FilterGroup
    {
        QPushButton* button;
        FilterTerms terms;
    };

    void buildFilterArea(QVBoxLayout* root);
    void buildSideArea(QVBoxLayout* root);
    void buildGrid(QVBoxLayout* root);
    void buildBottomBar(QVBoxLayout* root);
    void connectHandlers();
    // Without the seats' table the seat filter is shown disabled, saying what is missing.
    void offerSeatFilter();

    void applyGroupFilter(const FilterTerms& terms);
    void nameSearch(QLineEdit* box, const QString& prefix);
    void writeTotal();
    void showDocument(const documents::Document& document);

    QDate today() const { return m_clock.today(); }

    sys::Clock m_clock;
    Preview m_preview;

    dbw::DataSource* m_ds_alunos;
    std::vector<FilterGroup> m_groups;
    std::vector<QComboBox*> m_pickLists; // every one, for "Limpar Filtro"
    QComboBox* m_db_reserva_vaga = nullptr;
    QPushButton* m_btn_filtra_reserva = nullptr;
    QDateEdit* m_DateTimePicker1 = nullptr;
    QDateEdit* m_DateTimePicker2 = nullptr;
    QLineEdit* m_edtbuscanome = nullptr;
    QLineEdit* m_edtmae = nullptr;
    dbw::DBGrid* m_dbgrid_aluno = nullptr;
    dbw::DBEdit* m_db_data_nasc = nullptr;
    AgeLabel* m_lb_idade = nullptr;
    QLabel* m_Label38 = nullptr;
};
